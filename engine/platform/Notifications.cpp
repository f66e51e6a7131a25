/*
 * Resolves an icon name to its file's full path where that file exists, and otherwise leaves the
 * name alone.
 */
#include "engine/platform/Notifications.h"

#include <filesystem>

namespace engine {

Notifications::~Notifications() = default;

std::string desktopIcon(const std::string& dataDir, const std::string& name) {
    if (name.empty() || dataDir.empty()) return name;
    std::error_code ec;
    const std::filesystem::path file = dataDir + "/icons/" + name + ".png";
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return name;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    return ec ? file.string() : full.string();
}

}  // namespace engine
