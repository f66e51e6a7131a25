/*
 * Maps canvas points into a placement's own units, and its rectangle's corners out to the canvas.
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace engine {

bool Placement::toLocal(glm::vec2 canvasPoint, glm::vec2& local) const {
    const glm::vec2 a(toCanvas[0]), b(toCanvas[1]), t(toCanvas[3]);
    const float det = a.x * b.y - b.x * a.y;
    // A placement scaled to nothing on an axis has no inverse; local is left untouched.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = canvasPoint - t;
    local = glm::vec2(d.x * b.y - b.x * d.y, a.x * d.y - d.x * a.y) / det;
    return true;
}

std::array<glm::vec2, 4> Placement::corners() const {
    const glm::vec2 lo = rect.min, hi = rect.max();
    return {toCanvasPoint(lo), toCanvasPoint({lo.x, hi.y}), toCanvasPoint(hi),
            toCanvasPoint({hi.x, lo.y})};
}

}  // namespace engine
