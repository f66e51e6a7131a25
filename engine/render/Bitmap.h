#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// RGBA pixels, straight alpha, rows from the bottom up (as OpenGL keeps them).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h, glm::u8vec4 fill = glm::u8vec4(0));
    bool empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the bottom-left pixel.
    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 c);
};

}  // namespace engine
