#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace test {

// A table case's test name from its place and its own words. Without one, the test runner names a
// case by the bytes of its value, pointers included, so the names change from build to build.
inline std::string caseName(size_t index, std::string_view words) {
    std::string name = std::to_string(index) + "_";
    for (const char ch : words) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

}  // namespace test
