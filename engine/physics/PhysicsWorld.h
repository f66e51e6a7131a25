#pragma once

#include <memory>

#include "engine/core/System.h"

namespace engine {

class RigidBody;
class Collider;
class CharacterJoint;
class CollisionLayers;
namespace physics {
class WorldImpl;
}

// The rigid-body world. At Phase::Physics it runs fixed steps of Time::fixedDeltaTime of game
// time (so several or none per frame, none at time scale 0) and after each step sends the
// contacts that began in it: trigger-enter and collision-enter, to the components of the
// collider's object and, when the collider sits on a child of its rigid body, of the body's object.
// A collision's normal points from the other collider toward the receiver's, and its
// relativeVelocity is the other body's velocity minus the receiver's, as they met. A pair of
// colliders reports again only after it has separated, or when it turns between trigger and solid.
// Components register themselves while enabled; without this system they keep their data only.
class PhysicsWorld : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void run(Phase phase, Engine& engine) override;

    // One step of `dt` seconds now: the world takes the transforms' changes, simulates, writes the
    // dynamic bodies' poses back and sends the contacts that began.
    void step(float dt);
    // Which collider layers meet; every collider is rebuilt by the next step.
    void setLayers(const CollisionLayers& layers);
    const CollisionLayers& layers() const;

    // Steps run since the world was made.
    long stepCount() const { return steps_; }

  private:
    friend class RigidBody;
    friend class Collider;
    friend class CharacterJoint;

    void stepOnce(float dt);

    std::unique_ptr<physics::WorldImpl> impl_;
    bool othersRan_ = true;  // code outside the world may have changed things since the last step
    double pending_ = 0.0;   // game time not yet stepped
    long steps_ = 0;
};

}  // namespace engine
