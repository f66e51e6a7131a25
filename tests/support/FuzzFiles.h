/*
 * Reads the input files of one fuzz target from the source tree into memory.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A fuzzer's seed corpus (fuzz/corpus/<target>) and its findings (tests/data/fuzz/<target>),
// as (file name, bytes), in name order.
inline std::vector<std::pair<std::string, std::string>> fuzzFiles(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> files;
    // Two levels up from the test data folder is the root that holds both fuzz/ and tests/.
    const std::filesystem::path root =
        std::filesystem::path(DIVER_TEST_DATA).parent_path().parent_path();
    for (const auto& dir :
         {root / "fuzz" / "corpus" / target, root / "tests" / "data" / "fuzz" / target}) {
        // Either folder may be missing, and iterating over a missing one would throw.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            files.emplace_back(
                e.path().filename().string(),
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
    }
    // Directory iteration has no fixed order, so sorting keeps runs alike.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace test
