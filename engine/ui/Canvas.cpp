/*
 * Computes how a canvas maps to the screen. The scale factor comes first; size and placement
 * divide the screen by it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

DIVER_COMPONENT(Canvas);

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution, 1, 100000)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0, 1)
        .field("sortOrder", &Canvas::sortOrder, -32768, 32767);
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(engine().input().screenSize());
}

float Canvas::scaleFactorFor(glm::vec2 screen) const {
    // Keeps zero sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1080x1920 reference, a 2160x1920 screen and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const {
    return engine().input().screenSize() / scaleFactor();
}

Placement Canvas::placement() const {
    return placementFor(engine().input().screenSize());
}

Placement Canvas::placementFor(glm::vec2 screen) const {
    const glm::vec2 s = screen / scaleFactorFor(screen);
    Placement p;
    // The rect is centred on the origin, so this shift puts its corner at zero: for 1080x1920
    // units, -540,-960 moves by 540,960.
    p.toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(s * 0.5f, 0.0f));
    p.rect = Rect{-s * 0.5f, s};
    return p;
}

}  // namespace engine
