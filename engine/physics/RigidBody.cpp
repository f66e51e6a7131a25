/*
 * Holds a body's settings and queues the writes made to it for the next world step. onEnable and
 * onDisable join and leave the PhysicsWorld system. While state_ is set, a velocity write replaces
 * the one before it and forces add up, until WorldImpl::applyPending hands them to Bullet and
 * clears them.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

DIVER_COMPONENT(RigidBody);

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    // In kilograms and per second: a body of no mass or negative damping sends the step's
    // arithmetic off to infinity.
    t.field("mass", &RigidBody::mass, 0.001, 100000)
        .field("drag", &RigidBody::drag, 0, 1000)
        .field("angularDrag", &RigidBody::angularDrag, 0, 1000)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("startAsleep", &RigidBody::startAsleep);
}

glm::vec3 RigidBody::velocity() const {
    // A pending write wins, so code reads back what it just set. Until a step has made rb, the
    // stored value answers.
    if (newVelocity_) return *newVelocity_;
    if (state_ && state_->rb) return physics::toGlm(state_->rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const glm::vec3& v) {
    if (state_) {
        newVelocity_ = v;
    } else {
        velocity_ = v;
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    if (newAngularVelocity_) return *newAngularVelocity_;
    if (state_ && state_->rb) return physics::toGlm(state_->rb->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (state_) {
        newAngularVelocity_ = w;
    } else {
        angularVelocity_ = w;
    }
}

void RigidBody::addForce(const glm::vec3& force) {
    // Outside a world the force is dropped, not kept for later.
    if (state_) force_ += force;
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (state_) impulse_ += impulse;
}

void RigidBody::addRelativeForce(const glm::vec3& force) {
    addForce(transform().rotation() * force);
}

void RigidBody::addRelativeImpulse(const glm::vec3& impulse) {
    addImpulse(transform().rotation() * impulse);
}

void RigidBody::onEnable() {
    world_ = engine().system<PhysicsWorld>();
    if (world_) world_->impl_->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->impl_->removeBody(*this);
    world_ = nullptr;
}

void RigidBody::onDestroy() {
    // After an earlier disable this does nothing, since world_ is null by then.
    onDisable();
}

}  // namespace engine
