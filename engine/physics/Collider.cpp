/*
 * Ties a collider to the physics world while it is enabled and passes on changes to its trigger
 * flag, layer and place in the hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

// The search starts at the collider's own object and passes over disabled bodies, so an enabled
// one further up can still be found.
RigidBody* Collider::attachedRigidbody() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (RigidBody* rb = o->getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    touched();
}

void Collider::setLayer(std::string layer) {
    if (layer == layer_) return;
    layer_ = std::move(layer);
    touched();
}

void Collider::touched() {
    if (state_ && world_) world_->impl_->touch(*state_);
}

void Collider::hierarchyMoved() {
    if (state_ && world_) world_->impl_->reparented(*state_);
}

void Collider::onEnable() {
    world_ = engine().system<PhysicsWorld>();
    if (world_) world_->impl_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->impl_->removeCollider(*this);
    // Clearing world_ makes the second call from onDestroy() do nothing.
    world_ = nullptr;
}

void Collider::onDestroy() {
    onDisable();
}

}  // namespace engine
