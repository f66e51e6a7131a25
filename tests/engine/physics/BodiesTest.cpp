/*
 * Drives rigid bodies through engine frames and compares their poses, speeds and heard contacts
 * with values worked out by hand. Many cases build objects, let frames run, change something by
 * code and run more frames, so the change has to pass from the components into the physics world
 * and the result back into the transforms. Contacts are read from Recorder components as strings
 * such as "trigger:Bar". The last test runs with no physics world and shows what the components do
 * on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/constants.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using Heard = std::vector<std::string>;

// A frame of 1/60 s holds two physics steps of 1/120 s; the speeds and falls expected below count
// these steps.
constexpr float stepsPerFrame = 2.0f;
constexpr float stepTime = 1.0f / 120.0f;

TEST_F(PhysicsTest, KinematicBodyLetGoTakesAnImpulseInItsOwnAxesTheSameFrame) {
    auto& root = place(engine.createObject("Root"), {0, 5, 0});
    root.transform().setEulerAngles({0, 90, 0});  // its forward (z) is world +x
    auto& rb = root.addComponent<engine::RigidBody>();
    rb.isKinematic = true;
    rb.mass = 2.0f;
    frames(10);
    EXPECT_EQ(root.transform().position(), glm::vec3(0, 5, 0));  // kinematic: no fall

    rb.isKinematic = false;
    rb.addRelativeImpulse({0, 0, 10});
    frames(1);
    const glm::vec3 v = rb.velocity();
    // An impulse of 10 on a mass of 2 gives 5 m/s along the body's own z, which faces world x.
    // Both steps of this frame already pull it down, by 9.81 * 2 / 120, about 0.16 m/s.
    EXPECT_NEAR(v.x, 5.0f, 1e-4f);
    EXPECT_NEAR(v.y, -9.81f * stepsPerFrame * stepTime, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, VelocityWritesHoldWithoutGravityAndDragSlowsThem) {
    auto& free = place(engine.createObject("Free"), {0, 0, 0});
    auto& rb = free.addComponent<engine::RigidBody>();
    rb.useGravity = false;
    rb.setVelocity({1, 2, 3});
    EXPECT_EQ(rb.velocity(), glm::vec3(1, 2, 3));  // reads back before the step
    auto& slowed = place(engine.createObject("Slowed"), {10, 0, 0});
    auto& rb2 = slowed.addComponent<engine::RigidBody>();
    rb2.useGravity = false;
    rb2.drag = 1.0f;
    rb2.setVelocity({0, 0, 4});
    // 60 frames are one second, so the distance covered equals the velocity in numbers, and a drag
    // of 1 leaves the other body 4 / e, about 1.47, of its speed.
    frames(60);
    EXPECT_NEAR(glm::length(rb.velocity() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(free.transform().position() - glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(rb2.velocity().z, 4.0f * std::exp(-1.0f), 0.02f);

    rb.useGravity = true;
    frames(60);
    EXPECT_NEAR(rb.velocity().y, 2.0f - 9.81f, 1e-3f);
}

TEST_F(PhysicsTest, AngularVelocityTurnsTheBodyInRadiansPerSecond) {
    auto& top = place(engine.createObject("Top"), {0, 0, 0});
    auto& rb = top.addComponent<engine::RigidBody>();
    rb.useGravity = false;
    rb.angularDrag = 0.0f;
    rb.setAngularVelocity({0, glm::half_pi<float>(), 0});
    frames(60);
    // Pi/2 radians per second for one second is 90 degrees; the drag set to zero above keeps the
    // spin from fading.
    EXPECT_NEAR(top.transform().eulerAngles().y, 90.0f, 0.05f);
    EXPECT_NEAR(rb.angularVelocity().y, glm::half_pi<float>(), 1e-4f);
}

TEST_F(PhysicsTest, RotationSetByCodeTakesEffectOnADynamicBody) {
    // A long bar at the origin reaches the sensor only when turned to lie along z.
    auto& sensor = staticBox("Sensor", {0, 0, 0.9f}, {0.1f, 0.1f, 0.1f}, true);
    auto& bar = staticBox("Bar", {0, 0, 0}, {0.2f, 0.2f, 2.0f});
    // Turned by 90 degrees the bar lies along x and reaches only 0.1 to either side in z, short of
    // the sensor, which spans z from 0.85 to 0.95. Lying along z it reaches 1.0.
    bar.transform().setEulerAngles({0, 90, 0});
    auto& rb = bar.addComponent<engine::RigidBody>();
    rb.useGravity = false;
    frames(5);
    EXPECT_TRUE(rec(sensor).heard.empty());
    for (int i = 0; i < 5; ++i) {
        bar.transform().setEulerAngles({0, 0, 0});
        frames(1);
        EXPECT_LT(glm::angle(bar.transform().rotation()), 1e-3f);
    }
    // The rotation was written five times, yet the overlap is one contact and is heard once.
    EXPECT_EQ(rec(sensor).heard, Heard{"trigger:Bar"});
    // A turn by code each frame, as the diver's spin does: the body keeps what code set.
    for (int i = 1; i <= 30; ++i) {
        bar.transform().rotate({6.0f, 0, 0});
        frames(1);
        const glm::quat expected =
            glm::angleAxis(glm::radians(6.0f * static_cast<float>(i)), glm::vec3(1, 0, 0));
        // q and -q are the same rotation, hence the absolute value. The dot product is the cosine
        // of half the angle between them, so the bound allows about 0.16 degrees.
        EXPECT_GT(std::abs(glm::dot(expected, bar.transform().rotation())), 1.0f - 1e-6f) << i;
    }
    EXPECT_EQ(bar.transform().position(), glm::vec3(0, 0, 0));
}

TEST_F(PhysicsTest, CollidersOnChildrenMakeOneScaledBodyThatHearsItsChildren) {
    auto& floor = staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& cart = place(engine.createObject("Cart"), {0, 2, 0});
    cart.transform().setLocalScale(glm::vec3(2.0f));
    cart.addComponent<Recorder>();
    cart.addComponent<engine::RigidBody>();
    for (const char* side : {"Left", "Right"}) {
        auto& wheel = cart.createChild(side);
        wheel.transform().setLocalPosition({side[0] == 'L' ? -1.0f : 1.0f, 0, 0});
        wheel.addComponent<Recorder>();
        wheel.addComponent<engine::BoxCollider>().size = glm::vec3(0.5f);  // 1 m at scale 2
    }
    frames(120);
    // Both 1 m boxes rest on the floor, 2 m either side: the cart is level at half a metre.
    EXPECT_NEAR(y(cart), 0.5f, 0.02f);
    EXPECT_NEAR(cart.find("Left")->transform().position().x, -2.0f, 0.02f);
    EXPECT_LT(glm::angle(cart.transform().rotation()), 0.01f);
    EXPECT_EQ(rec(*cart.find("Left")).heard, Heard{"collision:Floor"});
    EXPECT_EQ(rec(*cart.find("Right")).heard, Heard{"collision:Floor"});
    // The body's object hears the contacts of both child colliders, so the same floor is listed
    // twice, while the floor is told the name of the child it touched and not that of the cart.
    EXPECT_EQ(rec(cart).heard, (Heard{"collision:Floor", "collision:Floor"}));
    EXPECT_EQ(rec(floor).heard, (Heard{"collision:Left", "collision:Right"}));
}

TEST_F(PhysicsTest, DynamicChildOfATurnedScaledParentWritesItsWorldPose) {
    auto& holder = place(engine.createObject("Holder"), {10, 0, 0});
    holder.transform().setEulerAngles({0, 0, 45});
    holder.transform().setLocalScale(glm::vec3(2.0f));
    auto& stone = holder.createChild("Stone");
    stone.transform().setPosition({10, 5, 0});
    stone.addComponent<engine::SphereCollider>();
    auto& rb = stone.addComponent<engine::RigidBody>();
    rb.angularDrag = 0.0f;
    frames(60);
    const glm::vec3 p = stone.transform().position();
    // x must stay at 10: if the fall were written into the local position without undoing the
    // parent's 45 degree turn, the stone would drift sideways. In y, speed is updated before
    // position in each of the 120 steps, which lengthens the fall by 1/120, from 4.905 to about
    // 4.946 m.
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f - 0.5f * 9.81f * (1.0f + stepTime), 0.01f);  // symplectic Euler
    EXPECT_EQ(stone.parent(), &holder);
}

TEST_F(PhysicsTest, ColliderWithoutABodyStaysWhereItIsAndCanBeMovedByCode) {
    auto& shelf = staticBox("Shelf", {0, 0, 0}, {2, 0.2f, 2});
    auto& ball = this->ball("Ball", {5, 1, 0});
    frames(30);
    EXPECT_EQ(shelf.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_LT(y(ball), 0.0f);
    // Moved under the ball's path, the shelf catches it.
    ball.transform().setPosition({5, 1, 0});
    // The first fall has brought the ball to about 4.9 m/s, so its speed is cleared and the second
    // drop starts from rest.
    body(ball).setVelocity({0, 0, 0});
    shelf.transform().setPosition({5, 0, 0});
    frames(60);
    // Half the shelf's thickness plus the ball's radius: 0.1 + 0.25.
    EXPECT_NEAR(y(ball), 0.35f, 0.02f);
}

// A crate that starts asleep hangs where it was placed, whatever lies under it, until something
// wakes it; a trigger passing through is no touch.
struct Waking {
    const char* name;
    std::function<void(engine::Engine&, engine::Object& crate)> wake;  // null: nothing wakes it
    bool wakes;
    Heard heard;  // what the crate hears meanwhile
};

class StartAsleep : public PhysicsTest, public ::testing::WithParamInterface<Waking> {};

TEST_P(StartAsleep, BodyHangsUntilAnAwakeBodyCodeOrAPushWakesIt) {
    auto& crate = place(engine.createObject("Crate"), {0, 3, 0});
    crate.addComponent<Recorder>();
    crate.addComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
    crate.addComponent<engine::RigidBody>().startAsleep = true;
    frames(30);
    EXPECT_EQ(crate.transform().position(), glm::vec3(0, 3, 0));
    if (GetParam().wake) GetParam().wake(engine, crate);
    frames(60);
    if (GetParam().wakes) {
        // A second of free fall covers nearly 5 m, so the bound of 2 tells a real fall from the
        // 0.1 m move that one case makes by code.
        EXPECT_LT(y(crate), 2.0f);
    } else {
        EXPECT_EQ(crate.transform().position(), glm::vec3(0, 3, 0));
    }
    EXPECT_EQ(rec(crate).heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, StartAsleep,
    ::testing::Values(Waking{"Nothing", nullptr, false, {}},
                      Waking{"StruckByAFallingBall",
                             [](engine::Engine& e, engine::Object&) {
                                 auto& b = e.createObject("Ball");
                                 // The ball's underside starts 0.5 m above the crate's top and
                                 // needs about a third of a second to reach it, so it strikes well
                                 // inside the 60 frames that follow.
                                 b.transform().setPosition({0, 4, 0});
                                 b.addComponent<engine::SphereCollider>().radius = 0.25f;
                                 b.addComponent<engine::RigidBody>();
                             },
                             true,
                             {"collision:Ball"}},
                      Waking{"Pushed",
                             [](engine::Engine&, engine::Object& c) {
                                 c.getComponent<engine::RigidBody>()->addImpulse({0, -1, 0});
                             },
                             true,
                             {}},
                      Waking{"MovedByCode",
                             [](engine::Engine&, engine::Object& c) {
                                 c.transform().setPosition({0, 2.9f, 0});
                             },
                             true,
                             {}},
                      Waking{"CrossedByAKinematicTrigger",
                             [](engine::Engine& e, engine::Object&) {
                                 auto& probe = e.createObject("Probe");
                                 probe.transform().setPosition({0, 3, 0});
                                 probe.addComponent<engine::SphereCollider>().setTrigger(true);
                                 probe.addComponent<engine::RigidBody>().isKinematic = true;
                             },
                             false,
                             {"trigger:Probe"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, StaticHearsMovesOfItsParentAfterAColliderBesideItLeaves) {
    engine::Object& rack = engine.createObject("Rack");
    engine::Object& shelf = rack.createChild("Shelf");
    shelf.addComponent<engine::BoxCollider>().size = {2, 0.2f, 2};
    auto& spare = shelf.addComponent<engine::BoxCollider>();
    spare.center = {0, -5, 0};
    auto& ball = this->ball("Ball", {5, 1, 0});
    frames(2);
    spare.setEnabled(false);
    rack.transform().setPosition({3, 0, 0});
    EXPECT_EQ(shelf.transform().position(), glm::vec3(3, 0, 0));  // read before the world looks
    // The read between the two moves makes the pose fresh again, so this move is a change of its
    // own. If it were lost, the shelf would stay at x = 3, spanning 2 to 4, and the ball falling
    // at x = 5 would miss it.
    rack.transform().setPosition({5, 0, 0});
    frames(60);
    EXPECT_NEAR(y(ball), 0.35f, 0.02f);
}

TEST_F(PhysicsTest, ColliderMovedUnderABodyJoinsItWhenBodiesNextChange) {
    auto& cart = ball("Cart", {0, 0, 0}, 0.25f, true);
    auto& crate = staticBox("Crate", {5, 0, 0}, {1, 0.2f, 1});
    frames(1);
    crate.setParent(&cart);
    // The marker stands 20 m from the origin and touches nothing; adding it and the ball changes
    // the set of bodies, which is when the crate is taken into the cart.
    staticBox("Marker", {-20, 0, 0}, {1, 1, 1});
    ball("Ball", {5, 1, 0});
    frames(60);
    EXPECT_EQ(rec(crate).heard, (Heard{"collision:Ball"}));
    EXPECT_EQ(rec(cart).heard, (Heard{"collision:Ball"}));  // the crate is part of the cart now
}

TEST(PhysicsWithoutWorld, ComponentsKeepTheirDataAndNothingMoves) {
    engine::Engine engine;
    auto& o = engine.createObject("Ball");
    o.transform().setPosition({0, 3, 0});
    auto& shape = o.addComponent<engine::SphereCollider>();
    auto& rb = o.addComponent<engine::RigidBody>();
    rb.setVelocity({1, 0, 0});
    rb.setAngularVelocity({0, 1, 0});
    rb.addForce({0, 5, 0});
    rb.addRelativeImpulse({0, 0, 1});
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(o.transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(rb.velocity(), glm::vec3(1, 0, 0));
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0, 1, 0));
    // The collider finds its body even with no world to ask, and a disabled body counts as none.
    EXPECT_EQ(shape.attachedRigidbody(), &rb);
    rb.setEnabled(false);
    EXPECT_EQ(shape.attachedRigidbody(), nullptr);
}

}  // namespace
