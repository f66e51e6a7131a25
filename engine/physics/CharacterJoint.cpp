/*
 * Adds the joint to the physics world when it is enabled and takes it out when it is disabled or
 * destroyed, with registered_ keeping the two calls paired.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

DIVER_COMPONENT(CharacterJoint);

void CharacterJoint::describe(TypeBuilder<CharacterJoint>& t) {
    t.field("connectedBody", &CharacterJoint::connectedBody)
        .field("anchor", &CharacterJoint::anchor, -100000, 100000)
        .field("axis", &CharacterJoint::axis, -1000, 1000)
        .field("swingAxis", &CharacterJoint::swingAxis, -1000, 1000)
        .field("twistLimit", &CharacterJoint::twistLimit, 0, 180)
        .field("swing1Limit", &CharacterJoint::swing1Limit, 0, 180)
        .field("swing2Limit", &CharacterJoint::swing2Limit, 0, 180);
}

void CharacterJoint::onEnable() {
    world_ = engine().system<PhysicsWorld>();
    // Without a physics world the joint stays unregistered, and a repeated enable does not add it
    // twice.
    if (!world_ || registered_) return;
    world_->impl_->addJoint(*this);
    registered_ = true;
}

void CharacterJoint::onDisable() {
    if (world_ && registered_) world_->impl_->removeJoint(*this);
    registered_ = false;
    world_ = nullptr;
}

void CharacterJoint::onDestroy() {
    // After an earlier disable this does nothing more, as registered_ is already false.
    onDisable();
}

}  // namespace engine
