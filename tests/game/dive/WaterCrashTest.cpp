/*
 * Checks the two ways a dive can end, against an obstacle or in the water, and that only one of
 * them counts. A test places a box tagged "Collision", lets the diver jump and runs frames until
 * the result reports a crash. From then on the limbs move as a ragdoll, which may still splash
 * into the pool but no longer scores an entry. The static isWater flag and the saved "Entry" count
 * show which ending was taken.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "game/dive/CollisionWater.h"
#include "tests/game/dive/DiveFixture.h"

namespace divetest {
namespace {

using game::FlipController;
using game::TriggerRag;

class WaterCrashTest : public DiveFixture {
  protected:
    // An obstacle in the flight path above the board.
    engine::Object& obstacle(glm::vec3 at, glm::vec3 size, bool trigger = false) {
        engine::Object& o = engine().activeScene().createRoot("Crate");
        o.setTag("Collision");
        o.transform().setPosition(at);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = size;
        box.setTrigger(trigger);
        return o;
    }
    bool crashed() { return result().hitCollision; }
};

TEST_F(WaterCrashTest, ObstacleInFlightEndsTheDiveAsACrash) {
    loadLevel("Harbour05");
    result().levelPrefab = "Harbour5";
    // The slab spans heights 5.8 to 6.2 and is 4 wide and deep, so the rising diver cannot pass
    // beside it.
    obstacle({0.0f, 6.0f, 0.5f}, {4.0f, 0.4f, 4.0f});
    aimAndJump(20);
    down();
    int n = 0;
    while (!crashed() && n++ < 300) frame();
    ASSERT_TRUE(crashed());
    const float flips = result().rotationCount;
    EXPECT_EQ(result().score, 0);
    EXPECT_EQ(result().entry, 0);
    EXPECT_EQ(result().activeFlip->name(), "Frontflip");
    // The key comes from levelPrefab, set above, not from the scene name "Harbour05". The entry
    // counters stay at 0 because a crash is not a water entry.
    EXPECT_EQ(prefs().getInt("Harbour5"), 1);
    EXPECT_EQ(prefs().getInt("Entry"), 0);
    EXPECT_EQ(prefs().getInt("HarbourEntry"), 0);
    EXPECT_EQ(soundsNamed("Blood"), 2);
    EXPECT_FALSE(FlipController::isInteractable);
    EXPECT_FALSE(at("PoolArea/Pool").getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(at("Diver/Body/Player").getComponent<engine::Animator>()->enabled());
    EXPECT_EQ(at("Audio").find("Wind"), nullptr);
    // The goal check ran on the crash path.
    auto* goal = game::LevelGoal::find(at("Canvas/VictoryMenu"), "Harbour05");
    ASSERT_NE(goal, nullptr);
    frame();
    // The controller is looked up one frame after the crash, when its removal has taken effect.
    EXPECT_EQ(at("Canvas/FlipController").getComponent<FlipController>(), nullptr);
    // The limbs fly on as a ragdoll, with the body's speed at the crash.
    const auto& limbs = at("PoolArea/PoolCollision/CollisionWater")
                            .getComponent<game::CollisionWater>()
                            ->rigidbodies;
    ASSERT_EQ(limbs.size(), 11u);
    // Control passes from the single body to its parts: the eleven limbs become dynamic while the
    // main body turns kinematic.
    for (auto& rb : limbs) EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(bodyRb().isKinematic);
    // Nothing more ends the dive: the falling ragdoll makes no water entry.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_FALSE(TriggerRag::isWater);
    EXPECT_EQ(result().rotationCount, flips);
    EXPECT_EQ(prefs().getInt("Entry"), 0);
    // The joints hold the limbs together.
    for (auto* joint : at("Diver").getComponentsInChildren<engine::CharacterJoint>()) {
        const glm::vec3 limb = joint->transform().position();
        const glm::vec3 parent = joint->connectedBody->transform().position();
        EXPECT_LT(glm::distance(limb, parent), 0.6f) << joint->object().path();
    }
}

TEST_F(WaterCrashTest, RagdollInThePoolSplashesAndBrakesForThreeSeconds) {
    loadLevel();
    obstacle({0.0f, 6.0f, 0.5f}, {4.0f, 0.4f, 4.0f});
    aimAndJump(20);
    int n = 0;
    while (!crashed() && n++ < 300) frame();
    ASSERT_TRUE(crashed());
    engine::Object& braking = at("PoolArea/PoolCollision/CollisionWater");
    // The braking object is inactive until the ragdoll reaches the pool, so waiting for it to
    // become active marks the moment of the splash.
    n = 0;
    while (!braking.activeSelf() && n++ < 600) frame();
    ASSERT_TRUE(braking.activeSelf());
    EXPECT_TRUE(at("Particles").activeSelf());
    EXPECT_EQ(soundsNamed("Splash"), 1);
    // Three seconds are 180 frames: still active after 179, switched off by 181.
    frames(179);
    EXPECT_TRUE(braking.activeSelf());
    frames(2);
    EXPECT_FALSE(braking.activeSelf());
}

// A touch of an obstacle counts only in flight, so a dive ends once.
TEST_F(WaterCrashTest, ObstacleOnTheBoardOrAfterTheWaterIsIgnored) {
    loadLevel();
    engine::Object& onBoard = obstacle({0.0f, 4.0f, 0.0f}, {2.0f, 3.0f, 2.0f}, true);
    frames(10);
    EXPECT_FALSE(crashed());
    engine().destroy(onBoard);
    aimAndJump();
    frame();
    TriggerRag* rag = at("Diver").getComponentInChildren<TriggerRag>();
    // Reports the pool contact by hand, which sets isWater at once without waiting for the fall.
    rag->onTriggerEnter(*at("PoolArea/Pool").getComponent<engine::BoxCollider>());
    ASSERT_TRUE(TriggerRag::isWater);
    engine::Object& late = obstacle({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    // Hands the late obstacle to each enabled body part in turn. With isWater already set, none of
    // them may turn the finished dive into a crash, and the entry count stays at 1.
    for (auto* part : at("Diver").getComponentsInChildren<TriggerRag>())
        if (part->enabled()) part->onTriggerEnter(*late.getComponent<engine::BoxCollider>());
    EXPECT_FALSE(crashed());
    EXPECT_EQ(prefs().getInt("Entry"), 1);
}

}  // namespace
}  // namespace divetest
