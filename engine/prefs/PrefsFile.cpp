/*
 * Judges, renames and describes a store's file by its path, with plain file system calls and no
 * SQLite connection. Sorting comes first: what is not a regular file ends in an exception, and the
 * rest is told apart by size and leading bytes. Moving a store aside takes its journals along, so
 * the old path is left free for a new database. The functions share no state, so each answer holds
 * for the moment of the call.
 */
#include "engine/prefs/PrefsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/prefs/Prefs.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Looks at the link itself, so a dangling symbolic link still counts as a taken name.
bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

const char* nonFileName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

PrefsFileKind prefsFileKind(const std::string& path, std::string& why) {
    // lstat does not follow a symbolic link, so a link to a valid store is refused as a link. Only
    // ENOENT means absent; other errors, such as a folder that cannot be searched, fill why.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return PrefsFileKind::absent;
        why = std::strerror(errno);
        return PrefsFileKind::unreachable;
    }
    if (!S_ISREG(st.st_mode)) {
        throw PrefsRefused("prefs: " + path + " is " + nonFileName(st.st_mode) +
                           ", not a preferences store; nothing was changed");
    }
    // SQLite takes an empty file for a new database, so it needs no header.
    if (st.st_size == 0) return PrefsFileKind::database;
    static constexpr char header[] = "SQLite format 3";
    // The array includes the terminating zero, which is the 16th byte of SQLite's header. A file
    // shorter than 16 bytes fails the gcount test and is otherFile.
    char start[sizeof header] = {};
    std::ifstream in(path, std::ios::binary);
    // Unreadable: SQLite says why, and an unreadable file is never moved aside.
    if (!in) return PrefsFileKind::database;
    in.read(start, sizeof start);
    const bool sqlite =
        in.gcount() == sizeof start && std::memcmp(start, header, sizeof header) == 0;
    return sqlite ? PrefsFileKind::database : PrefsFileKind::otherFile;
}

std::string movePrefsAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    // rename would silently replace an existing file, so a free name is sought first: a second
    // move within the same second gets the suffix -1, the next -2.
    for (int n = 1; pathExists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) throw std::runtime_error("cannot rename it to " + aside + ": " + ec.message());
    // A stale log left next to the fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (!pathExists(from)) continue;
        // The journals take the new base name plus their own suffix, the name under which SQLite
        // looks for them beside the moved file. One that cannot be renamed is deleted.
        fs::rename(from, aside + suffix, ec);
        if (ec) fs::remove(from, ec);
    }
    return aside;
}

std::string prefsUnwritable(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Journal files are created and deleted beside the store, so the folder needs write and search
    // permission even when the file itself is writable.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written";
    // A missing file gives ENOENT and is no obstacle, since the folder check has shown that it can
    // be created.
    if (access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return "the file " + file.string() + " cannot be written";
    return {};
}

std::string prefsFileUri(const std::string& path) {
    std::string uri = "file:";
    const std::string absolute = fs::absolute(path).string();
    for (const char c : absolute) {
        // These three have a meaning of their own in a URI: unescaped, '?' would start the options
        // and cut the path short. It is byte 0x3F, so its halves 3 and 15 give %3F.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace engine
