/*
 * Runs one scene twice, each time in a new engine, and compares the final poses byte for byte. The
 * scene mixes stacked boxes, jointed capsules and balls crossing a trigger, so contacts, joints
 * and triggers all feed the result. Objects are created in a fixed order and frames have a fixed
 * length, which leaves the engine as the one possible source of a difference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Seven floats with no padding between them, which the byte comparison relies on; padding bytes
// could differ while the values agree.
struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// A small busy scene: a stack, a chain of joined capsules, balls through a trigger; the poses
// of every object after four seconds.
std::vector<Pose> runScene() {
    engine::Engine engine;
    engine.addSystem(std::make_unique<engine::PhysicsWorld>());
    auto make = [&](const char* name, glm::vec3 at) -> engine::Object& {
        auto& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o;
    };
    make("Floor", {0, -0.5f, 0}).addComponent<engine::BoxCollider>().size = {30, 1, 30};
    auto& zone = make("Zone", {0, 1, 3}).addComponent<engine::BoxCollider>();
    zone.size = {4, 0.3f, 4};
    zone.setTrigger(true);
    for (int i = 0; i < 4; ++i) {
        // Centres are at heights 0.5, 1.51, 2.52 and 3.53, each shifted 0.1 m and turned 10
        // degrees more than the one below, so the contacts are not symmetric.
        auto& box = make("Box", {0.1f * static_cast<float>(i), 0.5f + 1.01f * i, 0});
        box.transform().setEulerAngles({0, 10.0f * static_cast<float>(i), 0});
        box.addComponent<engine::BoxCollider>();
        box.addComponent<engine::RigidBody>();
    }
    engine::RigidBody* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto& link = make("Link", {3, 4.0f - 0.6f * static_cast<float>(i), 0});
        auto& c = link.addComponent<engine::CapsuleCollider>();
        c.radius = 0.1f;
        c.height = 0.6f;
        auto& rb = link.addComponent<engine::RigidBody>();
        // The first link is kinematic and has no joint, so it stays put and carries the chain.
        rb.isKinematic = i == 0;
        if (previous) {
            auto& j = link.addComponent<engine::CharacterJoint>();
            j.connectedBody = previous;
            // Links are 0.6 m apart, so 0.3 m above the centre is halfway to the previous link:
            // 3.4 + 0.3 = 3.7 for the second.
            j.anchor = {0, 0.3f, 0};
            j.axis = {0, 1, 0};
            j.swingAxis = {1, 0, 0};
        }
        if (i == 4) rb.setVelocity({0, 0, 4});
        previous = &rb;
    }
    for (int i = 0; i < 6; ++i) {
        auto& b = make("Ball", {-1.0f + 0.4f * static_cast<float>(i), 3 + 0.5f * i, 3});
        b.addComponent<engine::SphereCollider>().radius = 0.15f;
        b.addComponent<engine::RigidBody>().setVelocity({0.3f * static_cast<float>(i), 0, -1});
    }
    for (int f = 0; f < 240; ++f) engine.frame(1.0f / 60.0f);

    std::vector<Pose> poses;
    // Every object here is a root, and the balls are made last, so the final pose belongs to the
    // highest ball.
    for (auto& root : engine.activeScene().roots())
        poses.push_back({root->transform().position(), root->transform().rotation()});
    return poses;
}

TEST(PhysicsDeterminism, TheSameRunTwiceGivesTheSameTransformsBitForBit) {
    const std::vector<Pose> first = runScene();
    const std::vector<Pose> second = runScene();
    // Sizes must match first, since memcmp reads the same number of bytes from both vectors; an
    // empty scene would compare equal and prove nothing.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Pose)), 0);
    // Something did move: the last ball fell from 5.5 m.
    EXPECT_LT(first.back().position.y, 1.0f);
}

}  // namespace
