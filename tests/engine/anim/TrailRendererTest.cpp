/*
 * Moves an object one unit a frame and checks which points its TrailRenderer keeps. The trail is
 * first off, then on, then standing still, then off again, so the steps build on one another.
 */
#include <gtest/gtest.h>

#include "engine/anim/TrailRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using namespace animtest;

TEST_F(AnimFixture, TrailFollowsItsTransformWhileEmittingAndPointsExpire) {
    Object& arm = e.createObject("Arm1");
    auto& trail = arm.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.emitting = false;
    for (int i = 0; i < 10; ++i) {
        arm.transform().setPosition({0, static_cast<float>(i), 0});
        frames(1);
    }
    EXPECT_TRUE(trail.points().empty());

    trail.emitting = true;
    for (int i = 0; i < 10; ++i) {
        arm.transform().setPosition({0, static_cast<float>(i), 0});
        frames(1);
    }
    // Each point lives 0.25 s: the last 15 frames' worth, of which 10 moved.
    ASSERT_EQ(trail.points().size(), 10u);
    expectVec(trail.points().back().position, {0, 9, 0});
    EXPECT_EQ(trail.points().back().age, 0.0f);
    // The oldest point was added nine frames before the newest.
    EXPECT_NEAR(trail.points().front().age, 9 * dt, 1e-5f);

    frames(5);  // standing still adds nothing within minVertexDistance
    // The oldest point is now 14 frames old, about 0.233 s, still below the 0.25 s limit.
    EXPECT_EQ(trail.points().size(), 10u);
    trail.emitting = false;
    frames(15);
    EXPECT_TRUE(trail.points().empty());

    trail.emitting = true;
    frames(1);
    // Empties the trail at once, without waiting for a frame.
    trail.clear();
    EXPECT_TRUE(trail.points().empty());
}
