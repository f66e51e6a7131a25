#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's own axes and scale.
class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    static void describe(TypeBuilder<BoxCollider>& t);

  protected:
    std::unique_ptr<physics::Shape> buildShape(const glm::vec3& scale,
                                               std::string& problem) const override;
    glm::vec3 shapeCenter() const override { return center; }
};

}  // namespace engine
