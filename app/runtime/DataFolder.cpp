/*
 * Decides, before a runner starts, whether there is a data folder to work with; a folder given by
 * --data is the sole candidate, with no fallback to the others.
 */
#include "app/runtime/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/InstallPaths.h"

namespace diver {

bool dataFolderFound(const CommandLine& cl, std::ostream& err) {
    if (!cl.dataDir.empty()) {
        std::error_code ec;
        // With ec, a path that can't be examined counts as absent instead of throwing.
        if (std::filesystem::is_directory(cl.dataDir, ec)) return true;
        err << "diver: the data folder \"" << cl.dataDir << "\" given by --data is not there\n";
        return false;
    }
    if (engine::findDataFolder()) return true;
    err << "diver: the game's data is not installed; looked in:\n";
    for (const std::string& place : engine::dataFolderCandidates()) err << "  " << place << "\n";
    err << "(--data DIR names another data folder)\n";
    return false;
}

}  // namespace diver
