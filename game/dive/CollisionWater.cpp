/*
 * Slows the listed bodies each frame until the timer routine started by the first onEnable sets
 * over_, after which lateUpdate switches the object off.
 */
#include "game/dive/CollisionWater.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"

namespace game {

DIVER_COMPONENT(CollisionWater);

void CollisionWater::onEnable() {
    if (begun_) return;
    begun_ = true;
    startRoutine(disableOBJ());
}

engine::Routine CollisionWater::disableOBJ() {
    co_await engine::gameSeconds(3.0);
    over_ = true;
}

void CollisionWater::lateUpdate() {
    if (over_) object().setActive(false);
}

void CollisionWater::update() {
    // A frame of 0.02 s gives c = 0.06, taking 6% off the speed. The clamp keeps a frame longer
    // than a third of a second from reversing it.
    const float c = std::clamp(engine::time().deltaTime * 3.0f, 0.0f, 1.0f);
    for (auto& rb : rigidbodies)
        if (rb) rb->setVelocity(rb->velocity() * (1.0f - c));
}

}  // namespace game
