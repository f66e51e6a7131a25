#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

// A data folder at `dir` that links to every file of `from` but one, `file` (a path inside it),
// which holds `contents`: a changed copy of the game's data without copying it.
inline void linkedData(const std::filesystem::path& from, const std::filesystem::path& dir,
                       const std::filesystem::path& file, const std::string& contents) {
    namespace fs = std::filesystem;
    fs::path source = from, target = dir;
    fs::create_directories(target);
    for (auto part = file.begin(); part != file.end(); ++part) {
        const bool last = std::next(part) == file.end();
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != *part)
                fs::create_symlink(entry.path(), target / entry.path().filename());
        source /= *part;
        target /= *part;
        if (!last) fs::create_directory(target);
    }
    std::ofstream(target, std::ios::binary) << contents;
}

}  // namespace test
