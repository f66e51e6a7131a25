#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
namespace physics {
struct BodyState;
class WorldImpl;
}  // namespace physics

// A body the physics world moves. Its colliders are those on its object and on children that have
// no rigid body of their own. A dynamic body writes its world pose to the transform after each
// step; a kinematic one follows its transform. Field changes take effect at the next step.
class RigidBody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    // Scenery that rests where it was placed: the body joins the world asleep and costs nothing
    // until an awake body touches it or code moves or pushes it. Once woken it falls asleep
    // again after resting a while. A body without it never sleeps.
    bool startAsleep = false;

    // World axes, metres per second. A write replaces the velocity at the next step; a kinematic
    // body ignores it and reads back the motion of its last step.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // World axes, radians per second.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Applied at the centre of mass during the next step; ignored while kinematic.
    void addForce(const glm::vec3& force);
    void addImpulse(const glm::vec3& impulse);
    // In the body's own axes, as its transform is turned when called.
    void addRelativeForce(const glm::vec3& force);
    void addRelativeImpulse(const glm::vec3& impulse);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<RigidBody>& t);

  private:
    friend class PhysicsWorld;
    friend class physics::WorldImpl;

    physics::BodyState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    // Kept here while the body is outside a world, and as pending writes while inside.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    std::optional<glm::vec3> newVelocity_;
    std::optional<glm::vec3> newAngularVelocity_;
    glm::vec3 force_{0.0f};
    glm::vec3 impulse_{0.0f};
};

}  // namespace engine
