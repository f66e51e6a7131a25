#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using Heard = std::vector<std::string>;

// The ball has radius 0.25 and the zone's underside is at -0.25, so a centre below -0.5 means the
// ball has left the zone completely. That exit is what lets the second drop count as a new visit.
TEST_F(PhysicsTest, FallingBodyEntersATriggerOncePerVisit) {
    auto& zone = staticBox("Zone", {0, 0, 0}, {4, 0.5f, 4}, true);
    auto& ball = this->ball("Ball", {0, 2, 0});
    frames(60);  // falls through: the zone does not hold it
    EXPECT_LT(y(ball), -0.5f);
    EXPECT_EQ(rec(zone).heard, Heard{"trigger:Ball"});
    EXPECT_EQ(rec(ball).heard, Heard{"trigger:Zone"});

    // Zeroing the velocity makes the second fall start from rest like the first. The logs are not
    // cleared, so each side must now hold two entries.
    ball.transform().setPosition({0, 2, 0});
    body(ball).setVelocity({0, 0, 0});
    frames(60);
    EXPECT_EQ(rec(zone).heard, (Heard{"trigger:Ball", "trigger:Ball"}));
    EXPECT_EQ(rec(ball).heard, (Heard{"trigger:Zone", "trigger:Zone"}));
}

// PrintTo gives googletest a readable name when a case fails; without it the struct would be
// printed as raw bytes. The same name becomes the test's suffix.
struct LimbCase {
    const char* name;
    bool limbHasOwnBody;  // the diver's limbs: kinematic bodies under the flying body root
    friend void PrintTo(const LimbCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerLimb : public PhysicsTest, public ::testing::WithParamInterface<LimbCase> {};

// The limb hangs 0.5 m below the root and is the sole collider on it, so whatever the root hears
// must have come through its body.
TEST_P(TriggerLimb, ReachesLimbItsBodyAndTheObstacleWithoutPushing) {
    auto& rock = staticBox("Rock", {0, 0, 0}, {2, 0.5f, 2});
    auto& root = place(engine.createObject("Root"), {0, 3, 0});
    root.addComponent<Recorder>();
    root.addComponent<engine::RigidBody>();
    auto& limb = root.createChild("Limb");
    limb.transform().setLocalPosition({0, -0.5f, 0});
    limb.addComponent<Recorder>();
    auto& shape = limb.addComponent<engine::SphereCollider>();
    shape.radius = 0.2f;
    shape.setTrigger(true);
    // With a body of its own the limb is still carried down by the falling root's transform, but
    // its collider belongs to the limb's body.
    if (GetParam().limbHasOwnBody) limb.addComponent<engine::RigidBody>().isKinematic = true;

    frames(90);
    EXPECT_LT(y(root), -1.0f);  // the trigger limb went through the rock
    EXPECT_EQ(rec(limb).heard, Heard{"trigger:Rock"});
    EXPECT_EQ(rec(rock).heard, Heard{"trigger:Limb"});
    // The body's object hears its children's contacts, unless the limb is a body of its own.
    EXPECT_EQ(rec(root).heard, GetParam().limbHasOwnBody ? Heard{} : Heard{"trigger:Rock"});
    // A collider attaches to the body on its own object if there is one, otherwise to the one on
    // its parent. This is also what decides whether the root hears the contact.
    engine::Object& owner = GetParam().limbHasOwnBody ? limb : root;
    EXPECT_EQ(shape.attachedRigidbody(), owner.getComponent<engine::RigidBody>());
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerLimb,
                         ::testing::Values(LimbCase{"ColliderOnChild", false},
                                           LimbCase{"KinematicLimbBody", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The floor is static or kinematic, so events are expected exactly in the cases where the ball is
// dynamic.
struct SolidCase {
    const char* name;
    bool ballKinematic;
    bool floorKinematicBody;
    bool expectEvents;
    friend void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }
};

class SolidPair : public PhysicsTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidPair, CollisionEnterNeedsADynamicBodyAndReachesBoth) {
    const SolidCase& c = GetParam();
    // The floor's top is at 0.5 and the ball's radius is 0.25, so contact starts at a centre
    // height of 0.75. The dynamic ball starts at 0.76, a gap of 0.01; the kinematic one at 0.7,
    // sunk by 0.05.
    auto& floor = staticBox("Floor", {0, 0, 0}, {4, 1, 4});
    if (c.floorKinematicBody) floor.addComponent<engine::RigidBody>().isKinematic = true;
    // A kinematic ball starts sunk into the floor: nothing dynamic, so nothing to report.
    auto& ball = this->ball("Ball", {0, c.ballKinematic ? 0.7f : 0.76f, 0}, 0.25f, c.ballKinematic);
    frames(60);
    // Leaves early because the checks below read the first recorded collision, which does not
    // exist in these cases.
    if (!c.expectEvents) {
        EXPECT_TRUE(rec(ball).heard.empty());
        EXPECT_TRUE(rec(floor).heard.empty());
        return;
    }
    EXPECT_NEAR(y(ball), 0.75f, 0.02f);  // resting on top, reported once
    // These two are asserts since a failed one must stop the test before collisions[0] is read
    // from an empty vector.
    ASSERT_EQ(rec(ball).heard, Heard{"collision:Floor"});
    ASSERT_EQ(rec(floor).heard, Heard{"collision:Ball"});
    const engine::Collision& onBall = rec(ball).collisions[0];
    EXPECT_EQ(onBall.collider, ball.getComponent<engine::SphereCollider>());
    EXPECT_EQ(onBall.other, floor.getComponent<engine::BoxCollider>());
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    EXPECT_NEAR(onBall.point.y, 0.5f, 0.02f);
    // Relative velocity is the other side's minus one's own: a still floor minus a ball moving
    // down gives a positive y.
    EXPECT_GT(onBall.relativeVelocity.y, 0.0f);  // the floor comes up at the falling ball
    const engine::Collision& onFloor = rec(floor).collisions[0];
    EXPECT_EQ(onFloor.collider, floor.getComponent<engine::BoxCollider>());
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
    // Both sides describe one contact, so the velocity is compared exactly, with the sign turned.
    EXPECT_EQ(onFloor.relativeVelocity, -onBall.relativeVelocity);
}

INSTANTIATE_TEST_SUITE_P(Physics, SolidPair,
                         ::testing::Values(SolidCase{"DynamicOnStatic", false, false, true},
                                           SolidCase{"DynamicOnKinematic", false, true, true},
                                           SolidCase{"KinematicOnStatic", true, false, false},
                                           SolidCase{"KinematicOnKinematic", true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The pusher's right face starts at x 0.5 and the crate's left face at 1.5. At 0.05 m a frame they
// meet after about 20 of the 60 frames; the pusher ends at x 3 with its face at 3.5, which puts
// the crate's centre near 4.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformPushesAndFiresTriggers) {
    staticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& zone = staticBox("Zone", {0, 0.5f, 6}, {1, 1, 1}, true);
    auto& crate = staticBox("Crate", {2, 0.5f, 0}, {1, 1, 1});
    crate.addComponent<engine::RigidBody>();
    auto& pusher = staticBox("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    pusher.addComponent<engine::RigidBody>().isKinematic = true;
    frames(10);
    EXPECT_EQ(pusher.transform().position(), glm::vec3(0, 0.5f, 0));  // not moved by physics

    glm::vec3 at(0, 0.5f, 0);
    for (int i = 0; i < 60; ++i) {
        at.x += 0.05f;
        pusher.transform().setPosition(at);
        frames(1);
        // Compared exactly: a step must leave a kinematic transform at the value code gave it,
        // without writing back a rounded pose.
        EXPECT_EQ(pusher.transform().position(), at);
    }
    EXPECT_GT(crate.transform().position().x, 3.0f);
    const Heard& heard = rec(crate).heard;
    // The crate also stands on the floor and may log that contact, so just the pusher's entries
    // are counted. Sixty frames of pushing must still give one.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "collision:Pusher"), 1);

    // A kinematic solid moved into a static trigger.
    pusher.transform().setPosition({0, 0.5f, 4});
    // Forty moves of 0.05 m take the pusher from z 4 to 6. Its front face reaches the zone at 5.5
    // about halfway, and the remaining frames inside must add no event.
    for (int i = 0; i < 40; ++i) {
        at = pusher.transform().position() + glm::vec3(0, 0, 0.05f);
        pusher.transform().setPosition(at);
        frames(1);
    }
    EXPECT_EQ(rec(zone).heard, Heard{"trigger:Pusher"});
}

TEST_F(PhysicsTest, TriggerFloorTurnedSolidHoldsTheBody) {
    auto& floor = staticBox("Floor", {0, 0, 0}, {4, 0.5f, 4}, true);
    auto& ball = this->ball("Ball", {0, 1.5f, 0});
    frames(1);
    // After one frame the ball is still far above the floor, so no trigger contact has begun and
    // the later landing is the first event. It rests at 0.25 + 0.25 = 0.5.
    floor.getComponent<engine::BoxCollider>()->setTrigger(false);
    frames(60);
    EXPECT_NEAR(y(ball), 0.5f, 0.02f);
    EXPECT_EQ(rec(ball).heard, Heard{"collision:Floor"});
}

TEST_F(PhysicsTest, SolidFloorTurnedTriggerLetsTheBodyThroughAndReportsTheNewKind) {
    auto& floor = staticBox("Floor", {0, 0, 0}, {4, 0.5f, 4});
    auto& ball = this->ball("Ball", {0, 0.6f, 0});
    frames(30);
    EXPECT_EQ(rec(ball).heard, Heard{"collision:Floor"});
    // The ball is at rest on the floor here, so the change must set a resting body falling again.
    // The pair has not separated, yet going from solid to trigger counts as a new contact of the
    // other kind.
    floor.getComponent<engine::BoxCollider>()->setTrigger(true);
    frames(60);
    EXPECT_LT(y(ball), -1.0f);
    EXPECT_EQ(rec(ball).heard, (Heard{"collision:Floor", "trigger:Floor"}));
    EXPECT_EQ(rec(floor).heard, (Heard{"collision:Ball", "trigger:Ball"}));
}

TEST_F(PhysicsTest, TriggerPairStaysOneContactWhenTheOtherSideTurnsTrigger) {
    // A trigger limb in the pool: making the pool a trigger is no new contact.
    auto& pool = staticBox("Pool", {0, 0, 0}, {4, 1, 4});
    auto& limb = ball("Limb", {0, 0.5f, 0}, 0.25f, true);
    // One trigger side is enough to make the contact a trigger contact, although the pool is still
    // solid.
    limb.getComponent<engine::SphereCollider>()->setTrigger(true);
    frames(2);
    EXPECT_EQ(rec(limb).heard, Heard{"trigger:Pool"});
    // The pair's kind was trigger before and stays so, unlike a solid pair that turns trigger, and
    // therefore nothing is sent again.
    pool.getComponent<engine::BoxCollider>()->setTrigger(true);
    frames(10);
    EXPECT_EQ(rec(limb).heard, Heard{"trigger:Pool"});
    EXPECT_EQ(rec(pool).heard, Heard{"trigger:Limb"});
}

struct PoolCase {
    const char* name;
    float turn;  // the pool's turn about the vertical, in degrees
    friend void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }
};

// A turned trigger pool, 6 by 2 by 1 m about the origin, and a kinematic trigger capsule limb.
class LimbInPool : public PhysicsTest, public ::testing::WithParamInterface<PoolCase> {
  protected:
    glm::quat turn = glm::angleAxis(glm::radians(GetParam().turn), glm::vec3(0.0f, 1.0f, 0.0f));
    engine::Object* pool = nullptr;
    engine::Object* limb = nullptr;

    void build(const glm::vec3& limbAt) {
        pool = &staticBox("Pool", {0, 0, 0}, {6, 2, 1}, true);
        pool->transform().setRotation(turn);
        limb = &place(engine.createObject("Limb"), limbAt);
        limb->addComponent<Recorder>();
        auto& shape = limb->addComponent<engine::CapsuleCollider>();
        shape.radius = 0.1f;
        shape.height = 0.5f;
        shape.setTrigger(true);
        limb->addComponent<engine::RigidBody>().isKinematic = true;
    }
    // The limb in n even frames from where it is to `to`.
    void moveTo(const glm::vec3& to, int n) {
        const glm::vec3 from = limb->transform().position();
        for (int i = 1; i <= n; ++i) {
            limb->transform().setPosition(from + (to - from) * (float(i) / float(n)));
            frames(1);
        }
    }
};

// A limb wandering wholly inside the pool overlaps it all along; once out, even where the turned
// pool's bounds still reach, coming back is a new visit.
TEST_P(LimbInPool, OverlapsOnceWhileInsideAndAgainAfterLeaving) {
    build({0, 2, 0});
    const glm::vec3 along = turn * glm::vec3(1, 0, 0);
    const glm::vec3 across = turn * glm::vec3(0, 0, 1);
    moveTo({0, 0, 0}, 40);
    moveTo(along * 2.5f, 30);
    moveTo(-along * 2.5f + glm::vec3(0, 0.5f, 0), 60);
    moveTo({0, 0, 0}, 30);
    EXPECT_EQ(rec(*limb).heard, Heard{"trigger:Pool"});
    moveTo(across * 1.0f, 20);  // out through the side, 0.4 m clear
    frames(5);
    moveTo({0, 0, 0}, 20);
    EXPECT_EQ(rec(*limb).heard, (Heard{"trigger:Pool", "trigger:Pool"}));
    EXPECT_EQ(rec(*pool).heard, (Heard{"trigger:Limb", "trigger:Limb"}));
}

// A limb standing half out of the pool, its centre above the water and only its lower end in it,
// overlaps all along; lifted clear and lowered again, it is a new visit.
TEST_P(LimbInPool, HalfOutOverlapsOnceAndLiftedClearComesBackAsANewVisit) {
    build({0, 3, 0});
    const glm::vec3 along = turn * glm::vec3(1, 0, 0);
    const glm::vec3 surface(0, 1.2f, 0);  // the centre 20 cm above the water, the tip 5 cm in
    moveTo(surface - along * 2.5f, 20);
    moveTo(surface + along * 2.5f, 60);
    EXPECT_EQ(rec(*limb).heard, Heard{"trigger:Pool"});
    moveTo(surface + glm::vec3(0, 0.4f, 0), 10);  // 35 cm clear
    frames(5);
    EXPECT_EQ(rec(*limb).heard, Heard{"trigger:Pool"});
    moveTo(surface, 10);
    EXPECT_EQ(rec(*limb).heard, (Heard{"trigger:Pool", "trigger:Pool"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, LimbInPool,
                         ::testing::Values(PoolCase{"Straight", 0.0f}, PoolCase{"Turned", 45.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Two scenes run side by side, 3 m apart: in one a single component is disabled before its turn,
// in the other the whole receiving object is deactivated.
TEST_F(PhysicsTest, ReceiverSwitchedOffEarlierInTheSameDispatchGetsNothing) {
    auto& zone = staticBox("Zone", {0, 0, 0}, {4, 0.5f, 4}, true);  // first: hears first
    auto& ball = this->ball("Ball", {0, 2, 0});
    // Added after the fixture's own recorder, so rec(ball) finds the first one and this one is
    // next in line for the same event.
    auto& second = ball.addComponent<Recorder>();
    rec(ball).onHeard = [&] { second.setEnabled(false); };
    auto& third = staticBox("Third", {3, 0, 0}, {1, 0.5f, 1}, true);
    auto& other = this->ball("Other", {3, 2, 0});
    // The third box was made before the other ball and hears the contact first, so the ball is
    // inactive by the time its own side would be sent.
    rec(third).onHeard = [&] { other.setActive(false); };
    frames(60);
    EXPECT_EQ(rec(zone).heard, Heard{"trigger:Ball"});
    EXPECT_EQ(rec(ball).heard, Heard{"trigger:Zone"});
    EXPECT_TRUE(second.heard.empty());
    EXPECT_EQ(rec(third).heard, Heard{"trigger:Other"});
    EXPECT_TRUE(rec(other).heard.empty());
}

TEST_F(PhysicsTest, ColliderSwitchedOffInTheSameDispatchSendsNoMoreOfItsContacts) {
    // Two balls reach the crate in the same step; the crate fires once and switches itself off.
    auto& crate = staticBox("Crate", {0, 0, 0}, {4, 0.5f, 4}, true);
    // Equal heights and sizes make both balls touch the crate in one step, so both contacts are
    // already gathered when the first is sent.
    auto& left = ball("Left", {-1, 1, 0});
    auto& right = ball("Right", {1, 1, 0});
    // The recorder logs before it calls back, so the event that triggers the switch stays in the
    // crate's log.
    rec(crate).onHeard = [&] { crate.getComponent<engine::BoxCollider>()->setEnabled(false); };
    frames(60);
    EXPECT_EQ(rec(crate).heard, Heard{"trigger:Left"});
    EXPECT_TRUE(rec(left).heard.empty());  // the crate's side was sent first, then it left
    EXPECT_TRUE(rec(right).heard.empty());
}

// Bodies go away in three situations: inside their own contact event, while a joint points at
// them, and after their joint was released. References to destroyed objects must not be used
// afterwards, hence the search for C by name.
TEST_F(PhysicsTest, BodiesDestroyedAmidContactsAndJointsLeaveCleanly) {
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& a = ball("A", {0, 1, 0});
    auto& b = ball("B", {0, 1.45f, 0});
    // The centres are 0.45 apart and the radii add up to 0.5, so the balls overlap from the start;
    // the joint keeps them from colliding.
    auto& joint = b.addComponent<engine::CharacterJoint>();
    joint.connectedBody = &body(a);
    auto& c = ball("C", {3, 1, 0});
    rec(c).onHeard = [&] { engine.destroy(c); };
    frames(30);
    EXPECT_FALSE(engine.find("C"));
    const float held = y(b);
    engine.destroy(a);  // B's joint now holds it to the world where it is
    frames(30);
    EXPECT_NEAR(y(b), held, 0.02f);
    joint.setEnabled(false);
    frames(30);
    EXPECT_NEAR(y(b), 0.25f, 0.02f);  // let go, it falls to the floor
    engine.destroy(b);
    frames(5);
}

struct FastCase {
    const char* name;
    bool kinematic;
    friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }
};

class FastBody : public PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

// The gate and the bullet overlap just for centres from 4.8 to 5.2. Steps of 0.67 m land at about
// 4.67 and 5.33, and code-driven frames at 4.2 and 5.6, so looking at end positions alone would
// miss the gate.
TEST_P(FastBody, DoesNotPassThroughAThinTriggerUnseen) {
    auto& gate = staticBox("Gate", {5, 0, 0}, {0.3f, 3, 3}, true);
    auto& bullet = ball("Bullet", {0, 0, 0}, 0.05f, GetParam().kinematic);
    body(bullet).useGravity = false;
    body(bullet).setVelocity({80, 0, 0});  // 0.67 m per step
    for (int i = 0; i < 10; ++i) {
        if (GetParam().kinematic)  // driven by code: 1.4 m a frame
            bullet.transform().setPosition(bullet.transform().position() + glm::vec3(1.4f, 0, 0));
        frames(1);
    }
    // Shows the bullet went on past the gate: ten frames carry it about 13.3 m when dynamic and 14
    // m when driven.
    EXPECT_GT(bullet.transform().position().x, 10.0f);
    EXPECT_EQ(rec(gate).heard, Heard{"trigger:Bullet"});
    EXPECT_EQ(rec(bullet).heard, Heard{"trigger:Gate"});
}

INSTANTIATE_TEST_SUITE_P(Physics, FastBody,
                         ::testing::Values(FastCase{"Dynamic", false}, FastCase{"Kinematic", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, FastBodyStopsAtAThinSolidWall) {
    auto& wall = staticBox("Wall", {5, 0, 0}, {0.3f, 3, 3});
    auto& bullet = ball("Bullet", {0, 0, 0}, 0.05f);
    body(bullet).useGravity = false;
    body(bullet).setVelocity({80, 0, 0});
    frames(10);
    // The wall's middle plane is at 5, so a bullet that tunnelled through would be well beyond it.
    EXPECT_LT(bullet.transform().position().x, 5.0f);
    EXPECT_EQ(rec(wall).heard, Heard{"collision:Bullet"});
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStep) {
    auto& ball = this->ball("Ball", {0, 5, 0});
    frames(1);
    // One 1/60 s frame holds two fixed steps, so a step is 1/120 s.
    EXPECT_EQ(world.stepCount(), 2);
    const glm::vec3 at = ball.transform().position();
    engine.time().timeScale = 0.0f;
    frames(10);
    EXPECT_EQ(world.stepCount(), 2);
    EXPECT_EQ(ball.transform().position(), at);
    // At half scale a frame brings 1/120 s of game time, one step, so two frames raise the count
    // from 2 to 4.
    engine.time().timeScale = 0.5f;
    frames(2);
    EXPECT_EQ(world.stepCount(), 4);
    EXPECT_LT(y(ball), at.y);
}

}  // namespace

namespace {

// Two thin triggers met in one step: the nearer one hears the body first, whichever was made
// first. A ring's rim and centre rely on it.
TEST_F(PhysicsTest, EnterEventsOfOneStepFollowTheOrderOfImpact) {
    // Made before the nearer box on purpose: if events followed creation order, this one would be
    // heard first and the test would fail.
    auto& far = staticBox("Far", {0, -0.6f, 0}, {2, 0.05f, 2}, true);
    auto& near = staticBox("Near", {0, -0.3f, 0}, {2, 0.05f, 2}, true);
    auto& b = ball("Ball", {0, 0.3f, 0});
    // At 100 m/s a step covers about 0.83 m. The ball's lowest point goes from 0.05 to about
    // -0.78, past the tops of both sheets at -0.275 and -0.575.
    body(b).setVelocity({0, -100, 0});
    // Shared by both callbacks, because the boxes' separate logs cannot tell which of them heard
    // first.
    std::vector<std::string> order;
    rec(far).onHeard = [&] { order.push_back("Far"); };
    rec(near).onHeard = [&] { order.push_back("Near"); };
    frames(1);
    EXPECT_EQ(rec(b).heard, (Heard{"trigger:Near", "trigger:Far"}));
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Far"}));
}

}  // namespace
