/*
 * Keeps a picture as one flat array of bytes, four per pixel and row after row.
 */
#include "engine/render/Bitmap.h"

namespace engine {

Bitmap::Bitmap(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

glm::u8vec4 Bitmap::at(int x, int y) const {
    // Widening before multiplying keeps large pictures from overflowing int. With width 10, pixel
    // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The caller keeps x and y inside the picture.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Bitmap::set(int x, int y, glm::u8vec4 c) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
}

}  // namespace engine
