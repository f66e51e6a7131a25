#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around `center`; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    static void describe(TypeBuilder<SphereCollider>& t);

  protected:
    std::unique_ptr<physics::Shape> buildShape(const glm::vec3& scale,
                                               std::string& problem) const override;
    glm::vec3 shapeCenter() const override { return center; }
};

}  // namespace engine
