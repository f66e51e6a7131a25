/*
 * Derives the data and module locations from the folder of the running executable. That folder and
 * the build tree check are each computed once per process, on first use, and the functions below
 * share the results. When the folder cannot be read, the lookups fall back to a relative data
 * folder and a bare module name.
 */
#include "engine/core/InstallPaths.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Empty when /proc cannot tell.
const fs::path& executableFolder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return folder;
}

}  // namespace

bool runsFromBuildTree() {
    static const bool inTree = [] {
        std::error_code ec;
        return !executableFolder().empty() &&
               fs::equivalent(executableFolder(), DIVER_BUILD_BIN_DIR, ec);
    }();
    return inTree;
}

std::vector<std::string> dataFolderCandidates() {
    if (runsFromBuildTree()) return {DIVER_DATA_DIR};
    if (executableFolder().empty()) return {"../share/diver"};
    // With the executable in /opt/game/bin, parent_path() gives /opt/game, and the one candidate
    // is /opt/game/share/diver.
    return {(executableFolder().parent_path() / "share" / "diver").string()};
}

std::optional<std::string> findDataFolder() {
    std::error_code ec;
    for (const std::string& place : dataFolderCandidates())
        if (fs::is_directory(place, ec)) return place;
    return std::nullopt;
}

std::string defaultDataFolder() {
    if (auto found = findDataFolder()) return *found;
    return dataFolderCandidates().front();
}

std::string modulePath(const std::string& file) {
    if (executableFolder().empty()) return file;
    if (runsFromBuildTree()) return (executableFolder() / file).string();
    return (executableFolder().parent_path() / "lib" / "diver" / file).string();
}

}  // namespace engine
