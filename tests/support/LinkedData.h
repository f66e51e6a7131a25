#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

// A data folder at `dir` made of links to every entry of `from`.
inline void linkAll(const std::filesystem::path& from, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), dir / entry.path().filename());
}

// Makes `file` (a path inside the linked folder `dir`) a file of its own, with the contents it
// had, and every folder on the way a real folder of links; returns its full path. What is
// written there then never reaches the linked data.
inline std::filesystem::path ownFile(const std::filesystem::path& dir,
                                     const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    fs::path at = dir;
    for (auto part = file.begin(); part != file.end(); ++part) {
        at /= *part;
        if (!fs::is_symlink(at)) continue;
        const fs::path target = fs::read_symlink(at);
        fs::remove(at);
        if (std::next(part) == file.end()) {
            fs::copy_file(target, at);
        } else {
            linkAll(target, at);
        }
    }
    return at;
}

// A data folder at `dir` that links to every file of `from` but one, `file` (a path inside it),
// which holds `contents`: a changed copy of the game's data without copying it.
inline void linkedData(const std::filesystem::path& from, const std::filesystem::path& dir,
                       const std::filesystem::path& file, const std::string& contents) {
    linkAll(from, dir);
    std::ofstream(ownFile(dir, file), std::ios::binary | std::ios::trunc) << contents;
}

}  // namespace test
