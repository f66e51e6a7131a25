#pragma once

// What each fuzzer does with one input. The fuzzers (fuzz/*.cpp) and the regression tests over
// tests/data/fuzz/<target>/ share these, so every finding stays a test.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A fresh folder for one process's files, removed at exit.
class ScratchDir {
  public:
    ScratchDir() {
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "diver-fuzz-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The input split at lines of "---".
inline std::vector<std::string> parts(std::string_view input) {
    std::vector<std::string> out(1);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        if (line == "---") {
            out.emplace_back();
        } else {
            out.back().append(line);
            if (end < input.size()) out.back() += '\n';
        }
        start = end + 1;
    }
    return out;
}

// Fails the run the way a sanitizer report does.
[[noreturn]] inline void finding() {
    __builtin_trap();
}

}  // namespace fuzz
