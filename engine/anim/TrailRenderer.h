#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct TrailPoint {
    glm::vec3 position{0.0f};
    float age = 0.0f;
};

// Leaves a band of points behind its transform while emitting; each point lives `time` game
// seconds. Advanced by the AnimationSystem.
class TrailRenderer : public Component {
  public:
    bool emitting = true;
    float time = 5.0f;  // lifetime of a point, seconds
    float width = 1.0f;
    float minVertexDistance = 0.1f;  // how far the head moves before a new point

    static void describe(TypeBuilder<TrailRenderer>& t) {
        t.field("emitting", &TrailRenderer::emitting)
            .field("time", &TrailRenderer::time, 0, 3600)
            .field("width", &TrailRenderer::width, 0, 1000)
            .field("minVertexDistance", &TrailRenderer::minVertexDistance, 0, 1000);
    }

    // Oldest first.
    const std::vector<TrailPoint>& points() const { return points_; }
    void clear() { points_.clear(); }

    // One step of dt game seconds: ages the points, drops the expired ones, adds the head.
    void simulate(float dt);

  private:
    std::vector<TrailPoint> points_;
    AnimationListing listing_{*this};
};

}  // namespace engine
