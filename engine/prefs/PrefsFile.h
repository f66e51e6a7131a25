#pragma once

#include <string>

namespace engine {

// What lies at a store's path, looked at before SQLite is let near it.
enum class PrefsFileKind {
    absent,
    // A regular file that is empty or starts with the SQLite header.
    database,
    // A regular file of anything else.
    otherFile,
    // Something that cannot be looked at (a folder on the way that cannot be searched).
    unreachable,
};

// The kind of what lies at path. Anything that is not a regular file (a folder, a FIFO, a
// symbolic link, a device) throws PrefsRefused naming it: the store never touches those.
PrefsFileKind prefsFileKind(const std::string& path, std::string& why);

// Renames the file, and the journal files that belong to it, to <path>.corrupt-<time>. Returns the
// new name; throws std::runtime_error when the rename fails.
std::string movePrefsAside(const std::string& path);

// What keeps this process from writing the store or its journal files; empty when nothing does.
std::string prefsUnwritable(const std::string& path);

// file: URI of path, for SQLite's URI options.
std::string prefsFileUri(const std::string& path);

}  // namespace engine
