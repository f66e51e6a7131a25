/*
 * Ages a trail's points, drops the expired ones and samples the transform's position as the newest
 * point.
 */
#include "engine/anim/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

DIVER_COMPONENT(TrailRenderer);

void TrailRenderer::simulate(float dt) {
    if (dt <= 0.0f) return;
    for (TrailPoint& p : points_) p.age += dt;
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= time; });
    if (!emitting) return;
    const glm::vec3 head = transform().position();
    // The empty test comes first because back() needs a point.
    if (points_.empty() || glm::distance(points_.back().position, head) >= minVertexDistance)
        points_.push_back({head, 0.0f});
}

}  // namespace engine
