#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace physics {
struct ColliderState;
struct Shape;
class WorldImpl;
}  // namespace physics

// A shape in the physics world. A trigger overlaps without pushing and reports trigger-enter; a
// solid collider pushes and reports collision-enter. It takes part only while enabled and its
// object is active. Its shape fields are read when it joins the world, and again when it turns
// between trigger and solid, its layer changes, or its object's scale or place under its body
// changes. A static one the game leaves alone costs nothing per step: the world hears of its
// changes through these setters and its transform.
class Collider : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Its collision layer: which other colliders it can meet at all (the world's layer matrix).
    const std::string& layer() const { return layer_; }
    void setLayer(std::string layer);

    // The rigid body it moves with (the nearest enabled one on its object or above), or null.
    RigidBody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    // The shape at the given scale, centred on its own origin; null with `problem` set on bad data.
    virtual std::unique_ptr<physics::Shape> buildShape(const glm::vec3& scale,
                                                       std::string& problem) const = 0;
    // Where the shape sits in the object's own space.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }

    template <class C>
    static void describeCollider(TypeBuilder<C>& t) {
        // Read before the collider joins a world.
        t.field("isTrigger", &Collider::isTrigger_).field("layer", &Collider::layer_);
    }

  private:
    friend class PhysicsWorld;
    friend class physics::WorldImpl;

    void touched();
    void hierarchyMoved() override;

    bool isTrigger_ = false;
    std::string layer_ = "Default";
    physics::ColliderState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
