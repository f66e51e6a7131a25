#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
namespace physics {
class WorldImpl;
}

// A ball-and-socket joint with a cone and twist limit, for ragdoll limbs. It joins the rigid body
// on its own object to `connectedBody` (to a fixed point in the world when that is empty or
// destroyed) at `anchor`, in its object's own space. `axis` is the twist axis and `swingAxis` the
// axis of the first swing limit; the second swing turns about their cross product. Limits are in
// degrees and hold around the pose the two bodies have when the joint starts acting (when one of
// them is dynamic). Joined bodies never collide with each other.
class CharacterJoint : public Component {
  public:
    Handle<RigidBody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float twistLimit = 20.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<CharacterJoint>& t);

  private:
    friend class PhysicsWorld;
    friend class physics::WorldImpl;
    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
