#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics::WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::run(Phase phase, Engine& engine) {
    if (phase != Phase::Physics) return;
    const Time& time = engine.time();
    const float dt = time.fixedDeltaTime;
    if (!(dt > 0.0f) || !(time.deltaTime > 0.0f)) return;
    pending_ += time.deltaTime;
    othersRan_ = true;
    // A frame of 1/60 s is exactly two steps; the tolerance absorbs float rounding of odd scales.
    while (pending_ + 1e-9 >= dt) {
        pending_ -= dt;
        stepOnce(dt);
    }
    if (pending_ < 0.0) pending_ = 0.0;
}

void PhysicsWorld::setLayers(const CollisionLayers& layers) {
    impl_->setLayers(layers);
}

const CollisionLayers& PhysicsWorld::layers() const {
    return impl_->layers();
}

void PhysicsWorld::step(float dt) {
    othersRan_ = true;
    stepOnce(dt);
}

void PhysicsWorld::stepOnce(float dt) {
    ++steps_;
    const auto events = impl_->step(dt, othersRan_);
    // Between the steps of one frame only the contact receivers run.
    othersRan_ = !events.empty();
    physics::Contacts::dispatch(events);
}

}  // namespace engine
