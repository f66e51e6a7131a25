#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where the game shows on a drawing surface (pixels, origin bottom left). The layout is made for
// portrait screens from 9:16 to taller ones; a surface wider than 9:16 shows the game in a 9:16
// frame in its middle, with bars at the sides.
struct PortraitFrame {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    static PortraitFrame of(glm::ivec2 surface);
    bool covers(glm::ivec2 surface) const { return origin == glm::ivec2(0) && size == surface; }
    // A surface point in the frame's own pixels (outside the frame when in a bar).
    glm::vec2 toFrame(glm::vec2 surfacePoint) const { return surfacePoint - glm::vec2(origin); }
};

}  // namespace engine
