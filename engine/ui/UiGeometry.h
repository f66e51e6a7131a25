#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    // Half open, so an empty rectangle holds nothing and a shared edge belongs to one side.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

// Where a UI element sits: its rectangle in its own units, and the matrix from those units to
// canvas units (origin at the bottom left of the screen, y up). UI is flat: a tilt out of the
// screen plane is seen straight on, as a projection onto it.
struct Placement {
    glm::mat4 toCanvas{1.0f};
    Rect rect;

    glm::vec2 toCanvasPoint(glm::vec2 local) const {
        return glm::vec2(toCanvas * glm::vec4(local, 0.0f, 1.0f));
    }
    // False when the element is squashed to a line (scale 0, turned edge-on).
    bool toLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
    bool contains(glm::vec2 canvasPoint) const {
        glm::vec2 local;
        return toLocal(canvasPoint, local) && rect.contains(local);
    }
    // Bottom left, top left, top right, bottom right, in canvas units.
    std::array<glm::vec2, 4> corners() const;
};

}  // namespace engine
