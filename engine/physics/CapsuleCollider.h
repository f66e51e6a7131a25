#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along the object's axis `direction` (0 x, 1 y, 2 z); `height` is the
// whole length including both caps.
class CapsuleCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void describe(TypeBuilder<CapsuleCollider>& t);

  protected:
    std::unique_ptr<physics::Shape> buildShape(const glm::vec3& scale,
                                               std::string& problem) const override;
    glm::vec3 shapeCenter() const override { return center; }
};

}  // namespace engine
