#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class RigidBody;
}

namespace game {

// Brakes the ragdoll's limbs in the water for 3 seconds after the first of them gets there.
class CollisionWater : public engine::Component {
  public:
    // The ragdoll's bodies, handed over by the crash.
    std::vector<engine::Handle<engine::RigidBody>> rigidbodies;

    void onEnable() override;
    void update() override;
    void lateUpdate() override;
    engine::Routine disableOBJ();

  private:
    bool begun_ = false;
    // Set when the braking time is over; the object goes off after the frame's routines, since a
    // routine must not switch off the object that owns it while it runs.
    bool over_ = false;
};

}  // namespace game
