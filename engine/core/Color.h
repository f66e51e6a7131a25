#pragma once

#include <cstdint>

namespace engine {

// RGBA as four bytes; compared exactly.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};

}  // namespace engine
