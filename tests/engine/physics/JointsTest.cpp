/*
 * Checks that a character joint keeps its anchor in place, against the world or another body, and
 * that joined bodies collide just after the joint is switched off. Distances between transforms
 * serve as the measure: a held joint keeps them constant however the bodies move. The last test
 * changes colliders and bodies from kinematic triggers to solid dynamic limbs between two frames.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using Heard = std::vector<std::string>;

TEST_F(PhysicsTest, JointWithoutConnectedBodyHoldsToAPointInTheWorld) {
    auto& bob = ball("Bob", {0, -1, 0}, 0.1f);
    auto& joint = bob.addComponent<engine::CharacterJoint>();
    joint.anchor = {0, 1, 0};  // the world origin
    // Wide limits leave the swing free, so the distance to the origin depends on the anchor alone.
    joint.swing1Limit = joint.swing2Limit = 170.0f;
    body(bob).setVelocity({2, 0, 0});
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // The anchor sits 1 m from the bob's centre, so the bob must stay on a sphere of radius 1.
        // The assert stops at the first bad frame and names it.
        ASSERT_NEAR(glm::length(bob.transform().position()), 1.0f, 0.02f) << "frame " << i;
    }
}

TEST_F(PhysicsTest, JoinedBodiesHoldTogetherAndNeverCollideUntilLetGo) {
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& upper = staticBox("Upper", {0, 1.4f, 0}, {1, 1, 1});
    upper.addComponent<engine::RigidBody>();
    auto& lower = staticBox("Lower", {0, 0.6f, 0}, {1, 1, 1});  // overlaps the upper by 0.2
    lower.addComponent<engine::RigidBody>();
    auto& joint = lower.addComponent<engine::CharacterJoint>();
    joint.connectedBody = upper.getComponent<engine::RigidBody>();
    // The anchor is at height 0.6 + 0.4 = 1.0, midway between the centres at 0.6 and 1.4, so the
    // joint holds them 0.8 apart.
    joint.anchor = {0, 0.4f, 0};
    frames(120);
    const float gap = glm::length(upper.transform().position() - lower.transform().position());
    EXPECT_NEAR(gap, 0.8f, 0.03f);
    for (const std::string& h : rec(upper).heard) EXPECT_NE(h, "collision:Lower");
    for (const std::string& h : rec(lower).heard) EXPECT_NE(h, "collision:Upper");
    EXPECT_EQ(rec(lower).heard, Heard{"collision:Floor"});

    // Let go, the two overlapping boxes meet, push apart and end up stacked.
    joint.setEnabled(false);
    frames(60);
    // Guards the read of the second entry below. The first is still the floor from before the
    // release.
    ASSERT_GE(rec(lower).heard.size(), 2u);
    EXPECT_EQ(rec(lower).heard[1], "collision:Upper");
    // Two unit boxes stacked have centres 1.0 apart, up from the 0.8 the joint kept.
    EXPECT_NEAR(upper.transform().position().y - lower.transform().position().y, 1.0f, 0.02f);
}

// The diver's crash: trigger limbs on kinematic bodies under a kinematic root turn into a ragdoll
// of solid dynamic limbs that fly on with the body's speed.
TEST_F(PhysicsTest, KinematicTriggerLimbsTurnIntoARagdollAtRunTime) {
    auto& root = place(engine.createObject("Root"), {0, 5, 0});
    root.addComponent<engine::RigidBody>().isKinematic = true;
    engine::Object* parent = &root;
    std::vector<engine::Object*> limbs;
    for (int i = 0; i < 3; ++i) {
        auto& limb = parent->createChild("Limb" + std::to_string(i));
        // The first limb sits at the root's origin and the others 0.5 m below their parent, giving
        // heights 5, 4.5 and 4.
        limb.transform().setLocalPosition({0, i == 0 ? 0.0f : -0.5f, 0});
        auto& shape = limb.addComponent<engine::CapsuleCollider>();
        shape.radius = 0.1f;
        shape.height = 0.5f;
        // Moves the capsule down by half its height, so that it spans from this limb's origin to
        // the next one's.
        shape.center = {0, -0.25f, 0};
        shape.setTrigger(true);
        limb.addComponent<engine::RigidBody>().isKinematic = true;
        // The first limb gets no joint, so nothing ties the ragdoll to the kinematic root once it
        // turns dynamic.
        if (i > 0) {
            auto& joint = limb.addComponent<engine::CharacterJoint>();
            joint.connectedBody = parent->getComponent<engine::RigidBody>();
            joint.axis = {0, 1, 0};
            joint.swingAxis = {1, 0, 0};
        }
        limbs.push_back(&limb);
        parent = &limb;
    }
    frames(10);
    EXPECT_EQ(limbs[2]->transform().position(), glm::vec3(0, 4, 0));  // carried by the root

    // All limbs change between the same two frames, so no step sees a half-converted chain. They
    // share one velocity, so the joints have no difference in speed to pull against in the first
    // frame.
    for (engine::Object* limb : limbs) {
        limb->getComponent<engine::CapsuleCollider>()->setTrigger(false);
        auto& rb = *limb->getComponent<engine::RigidBody>();
        rb.isKinematic = false;
        rb.setVelocity({3, 0, 0});
    }
    frames(1);
    for (engine::Object* limb : limbs)
        EXPECT_NEAR(limb->getComponent<engine::RigidBody>()->velocity().x, 3.0f, 0.05f);
    frames(59);
    // The root must stay while its children fly off, although they are still below it in the
    // hierarchy.
    EXPECT_EQ(root.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_GT(limbs[0]->transform().position().x, 2.5f);
    for (int i = 1; i < 3; ++i) {
        const glm::vec3 d = limbs[i]->transform().position() - limbs[i - 1]->transform().position();
        EXPECT_NEAR(glm::length(d), 0.5f, 0.03f) << "limb " << i;
    }
}

}  // namespace
