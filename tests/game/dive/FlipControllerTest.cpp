/*
 * Plays dives in a loaded scene frame by frame and checks the dive control at scene start, while
 * aiming, at the jump and in flight. A first tap starts the aim, during which the pivot leans
 * further; a second tap, or the full lean of 45 degrees, turns that lean into an impulse on the
 * body. Saved prefs choose trick, facing and stats and take effect at scene start, so tests write
 * them before loading. Tests that loop over cases call restart() at the top of each round, so that
 * one dive's state does not reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "tests/game/dive/DiveFixture.h"

namespace divetest {
namespace {

using game::FlipController;

class FlipControllerTest : public DiveFixture {};

// Euler angles come back as 0 to 360, so a lean to the negative side reads as a large angle.
// Values above 180 are brought below zero: 350 becomes -10, while 30 stays 30.
float lean(engine::Object& pivot) {
    float e = pivot.transform().eulerAngles().x;
    return e > 180.0f ? e - 360.0f : e;
}

TEST_F(FlipControllerTest, FirstTapOnlyStartsAiming) {
    loadLevel();
    tapFrame();
    EXPECT_TRUE(fc().isZielen);
    EXPECT_EQ(fc().jumpState, 0);
    // The tap's own frame already counts as the first aiming frame.
    EXPECT_EQ(fc().coolCounter, 1);
    EXPECT_FALSE(at("Canvas/TricksButton").activeSelf());
}

TEST_F(FlipControllerTest, TapJumpsFromTheSixteenthAimingFrame) {
    struct Case {
        int framesBeforeTap;
        bool jumps;
    };
    // The first tap's frame counts as one, so 14 more make 15, which is too few, and 15 more make
    // 16, which lets the second tap jump. The 60 shows that a late tap still works while the lean
    // is short of 45 degrees.
    for (const Case c : {Case{14, false}, Case{15, true}, Case{60, true}}) {
        SCOPED_TRACE(c.framesBeforeTap);
        restart();
        loadLevel();
        tapFrame();
        frames(c.framesBeforeTap);
        tapFrame();
        EXPECT_EQ(fc().jumpState == 1, c.jumps);
        // A refused tap leaves the control waiting; the jump is what ends the wait.
        EXPECT_EQ(FlipController::isWaiting, !c.jumps);
    }
}

TEST_F(FlipControllerTest, ClickWhileAFingerIsDownDoesNotJump) {
    loadLevel();
    tapFrame();
    // This is well past the sixteenth aiming frame, so the finger held down is what stops the
    // first click, not the wait.
    frames(30);
    engine::PointerEvent ev;
    fc().onPointerDown(ev);
    fc().onPointerClick(ev);
    EXPECT_EQ(fc().jumpState, 0);
    fc().onPointerUp(ev);
    fc().onPointerClick(ev);
    EXPECT_EQ(fc().jumpState, 1);
}

TEST_F(FlipControllerTest, WithoutATapTheJumpIsForcedAtTheFullLean) {
    loadLevel();
    tapFrame();
    // The lean each frame starts with; the jump comes on the first frame that starts at 45.
    std::vector<float> leans;
    // The lean is noted before the frame runs, so the last entry is the one the jumping frame
    // started from. The limit of 600 ends the loop if no jump comes, and the next assertion then
    // fails.
    while (fc().jumpState == 0 && leans.size() < 600) {
        leans.push_back(std::fabs(lean(pivot())));
        frame();
    }
    ASSERT_EQ(fc().jumpState, 1);
    // The last entry but one is read below; with fewer than two entries that unsigned index would
    // wrap around.
    ASSERT_GE(leans.size(), 2u);
    for (size_t i = 1; i < leans.size(); ++i) EXPECT_LE(leans[i] - leans[i - 1], 0.5f + 1e-4f);
    EXPECT_LT(leans[leans.size() - 2], 45.0f);
    EXPECT_GE(leans.back(), 45.0f);
    // A step is at most half a degree, so the first value at or over 45 stays under 45.5: from
    // 44.9 it can reach 45.4 at most.
    EXPECT_LT(leans.back(), 45.5f);
    EXPECT_FALSE(fc().isPressed);
    // The frame of the forced jump is already a frame in the air: it scores its point.
    EXPECT_EQ(fc().score, 1);
    // Dust and the raised woosh belong to a tapped jump; a forced one has no dust and keeps the
    // pitch at 1.
    EXPECT_FALSE(at("Diver/JumpDust").getComponent<engine::ParticleSystem>()->isPlaying());
    engine::Object* woosh = at("Audio").find("Woosh2");
    ASSERT_NE(woosh, nullptr);
    EXPECT_FLOAT_EQ(woosh->getComponent<engine::AudioSource>()->pitch, 1.0f);
}

TEST_F(FlipControllerTest, TapJumpPlaysDustAndTheHigherWoosh) {
    prefs().setInt("Gender", 2);
    loadLevel();
    aimAndJump();
    EXPECT_TRUE(at("Diver/JumpDust").getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(at("Audio/Woosh2").getComponent<engine::AudioSource>()->pitch, 1.5f);
    EXPECT_FLOAT_EQ(at("Audio/Jump").getComponent<engine::AudioSource>()->pitch, 1.4f);
    EXPECT_TRUE(at("Audio/Wind").getComponent<engine::AudioSource>()->isPlaying());
}

// Both facings lean toward the pool and jump toward it, at twice the lean from the vertical.
TEST_F(FlipControllerTest, JumpGoesTowardThePoolAtBothFacings) {
    for (int trick : {0, 1}) {
        SCOPED_TRACE(trick);
        restart();
        prefs().setInt("Trick", trick);
        loadLevel();
        EXPECT_NEAR(pivot().transform().eulerAngles().y, trick == 0 ? 0.0f : 180.0f, 1e-3f);
        tapFrame();
        frames(60);
        const float e = std::fabs(lean(pivot()));
        // With hardly any lean the sine below would be near zero and would say little about the
        // direction.
        ASSERT_GT(e, 5.0f);
        tapFrame();
        // The velocity is read one frame after the tap's, when the impulse has acted on the body.
        frame();
        const glm::vec3 v = bodyRb().velocity();
        const float speed = fc().jumpForce / bodyRb().mass;
        EXPECT_NEAR(v.x, 0.0f, 1e-3f);
        // Impulse divided by mass gives the launch speed. A lean of 30 degrees launches at 60 from
        // the vertical, so about 0.87 of that speed goes along z. The expected value is positive
        // for both facings because fabs() has dropped the side of the lean.
        EXPECT_NEAR(v.z, speed * std::sin(glm::radians(2.0f * e)), 0.05f);
        EXPECT_GT(v.y, 0.0f);
    }
}

TEST_F(FlipControllerTest, TheForcedJumpClearsAPressHeldWhileAiming) {
    loadLevel();
    tapFrame();
    down();  // held through the full lean
    frame();
    ASSERT_TRUE(fc().isPressed);
    while (fc().jumpState == 0 && engine().time().frameCount < 600) frame();
    // The loop also stops at frame 600, so this tells a jump from a loop that ran out.
    ASSERT_EQ(fc().jumpState, 1);
    EXPECT_FALSE(fc().isPressed);
    // Still held, the finger does not spin the diver: only a new press does.
    const float spin = weight(fc().activeFlip->name());
    frames(10);
    EXPECT_LE(weight(fc().activeFlip->name()), spin);
    // The release gets a frame of its own, so that the next down() arrives as a new press.
    up();
    frame();
    down();
    frames(10);
    EXPECT_TRUE(fc().isPressed);
    EXPECT_GT(weight(fc().activeFlip->name()), spin);
}

TEST_F(FlipControllerTest, ForcedJumpGoesFlatOut) {
    loadLevel();
    tapFrame();
    while (fc().jumpState == 0) frame();
    frame();
    // The jump starts from a lean between 45 and 45.5 degrees, so the doubled angle is 90 to 91
    // and its sine almost 1. Nine tenths of the launch speed is therefore a loose lower bound.
    const glm::vec3 v = bodyRb().velocity();
    // At a lean of 45 degrees the impulse points along the board.
    EXPECT_GT(v.z, 0.9f * fc().jumpForce / bodyRb().mass);
}

TEST_F(FlipControllerTest, WindRisesPerFrameOfFlight) {
    loadLevel();
    aimAndJump();
    const float start = fc().windCounter;
    frames(120);
    // 0.006 over 120 frames is 0.00005 a frame. Only the rise is compared, so the value the
    // counter had at the jump does not matter.
    EXPECT_NEAR(fc().windCounter - start, 0.006f, 1e-5f);
    EXPECT_FLOAT_EQ(at("Audio/Wind").getComponent<engine::AudioSource>()->volume, fc().windCounter);
}

TEST_F(FlipControllerTest, CameraFollowsTheBodyUntilTheWater) {
    for (int trick : {0, 1}) {
        SCOPED_TRACE(trick);
        restart();
        prefs().setInt("Trick", trick);
        loadLevel();
        aimAndJump();
        frames(10);
        // Trick 1 faces the other way, and there the camera sits a further 0.4 along z.
        const glm::vec3 extra = trick == 0 ? glm::vec3(0.0f) : glm::vec3(0.0f, 0.0f, 0.4f);
        const glm::vec3 cam = engine::Camera::main(engine())->transform().position();
        const glm::vec3 want = body().transform().position() + fc().cameraOffset + extra;
        EXPECT_NEAR(glm::distance(cam, want), 0.0f, 1e-4f);
    }
}

TEST_F(FlipControllerTest, ArrowHelpShowsTheArrowWhileAimingAndThePlatformComesBackAfterTheJump) {
    prefs().setInt("Arrow Help", 1);
    loadLevel();
    engine::Object& arrow = at("Diver/Arrow");
    auto& platform = *at("Board/StartCollider").getComponent<engine::BoxCollider>();
    EXPECT_FALSE(arrow.activeSelf());
    tapFrame();
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_NEAR(arrow.transform().localPosition().y, 1.819617f, 1e-5f);
    frames(20);
    tapFrame();
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(platform.enabled());
    frames(10);
    EXPECT_FALSE(platform.enabled());
    // The platform is still off 10 frames after the jump's frame and back by the 13th, which pins
    // its return to a window of three frames.
    frames(3);
    EXPECT_TRUE(platform.enabled());
}

TEST_F(FlipControllerTest, TutorialAimsWithTheSingleRigAndKeepsItsButtonsAndPlatform) {
    // The setting is on, yet no arrow is expected below: the tutorial goes without it whatever is
    // saved.
    prefs().setInt("Arrow Help", 1);
    loadLevel("Tutorial");
    tapFrame();
    frames(20);
    EXPECT_TRUE(at("Canvas/TricksButton").activeSelf());
    EXPECT_FALSE(at("Diver/Arrow").activeSelf());
    EXPECT_GT(weight("Zielen"), 0.5f);
    // The weight goes to the parent rig itself here, and its child stays at zero.
    EXPECT_EQ(weight("Zielen/ZielenFront"), 0.0f);
    tapFrame();
    ASSERT_EQ(fc().jumpState, 1);
    // This is more than twice the 13 frames after which a level has its platform back, so the
    // tutorial's stays off rather than coming late.
    frames(30);
    EXPECT_FALSE(at("Board/StartCollider").getComponent<engine::BoxCollider>()->enabled());
}

// ---- Scene start ---------------------------------------------------------------------------

TEST_F(FlipControllerTest, LevelStartAppliesTrickFacingAndStats) {
    struct Case {
        int trick, jump, spin, grip;
        const char* name;
        float yaw, jumpForce, maxRotation, saltoWeightSpeed;
    };
    // Stats count from 1 to 12, and the values tried outside that range (0, 13, 99) give what 1
    // gives; trick 99 likewise falls back to trick 0. Grip adds 1/11 a step, so 3 gives 4 + 2/11 =
    // 4.1818. From 5 to 12 the jump force grows by 2.5 a step, 132.5 to 150. Tricks 7 and 5 turn
    // at two thirds of the rate: 390.909 * 2/3 = 260.606.
    const Case cases[] = {
        {0, 1, 1, 1, "Frontflip", 0.0f, 123.5f, 390.90909f, 4.0f},
        {1, 12, 12, 12, "Backflip", 180.0f, 150.0f, 500.0f, 5.0f},
        {7, 5, 1, 3, "Backflip Grab", 180.0f, 132.5f, 260.60606f, 4.1818182f},
        {5, 0, 13, 99, "Backflip Layout", 180.0f, 123.5f, 260.60606f, 4.0f},
        {99, 1, 12, 1, "Frontflip", 0.0f, 123.5f, 500.0f, 4.0f},
        {3, 1, 1, 1, "Reverse Backflip", 0.0f, 123.5f, 390.90909f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        prefs().setInt("Trick", c.trick);
        prefs().setInt("JumpPower", c.jump);
        prefs().setInt("RotationSpeed", c.spin);
        prefs().setInt("GripSpeed", c.grip);
        loadLevel();
        ASSERT_TRUE(fc().activeFlip);
        EXPECT_EQ(fc().activeFlip->name(), c.name);
        EXPECT_NEAR(pivot().transform().eulerAngles().y, c.yaw, 1e-3f);
        EXPECT_FLOAT_EQ(fc().jumpForce, c.jumpForce);
        EXPECT_FLOAT_EQ(fc().maxRotation, c.maxRotation);
        EXPECT_FLOAT_EQ(fc().saltoWeightSpeed, c.saltoWeightSpeed);
        EXPECT_TRUE(FlipController::isWaiting);
        EXPECT_TRUE(FlipController::isInteractable);
        EXPECT_FALSE(game::TriggerRag::isWater);
    }
}

// A press on the scene's very first frame already aims with the saved trick.
TEST_F(FlipControllerTest, LevelStartComesBeforeTheFirstFramesTouches) {
    prefs().setInt("Arrow Help", 1);
    // The scene is put together and activated by hand so that no frame runs before the tap. The
    // level pointer is taken first, because the scene's ownership then moves to the engine.
    auto scene = std::make_unique<engine::Scene>("DiveTest");
    level = &scene->addRoot(rt->loader().buildPrefab("Level"));
    engine().activateScene(std::move(scene));
    tapFrame();
    ASSERT_TRUE(fc().isZielen);
    EXPECT_EQ(fc().activeFlip->name(), "Frontflip");
    EXPECT_NEAR(at("Diver/Arrow").transform().localPosition().y, 1.819617f, 1e-5f);
}

TEST_F(FlipControllerTest, TutorialTakesTheFrontflipAndTheSceneValues) {
    prefs().setInt("Trick", 4);
    prefs().setInt("JumpPower", 12);
    loadLevel("Tutorial");
    EXPECT_EQ(fc().activeFlip->name(), "Frontflip");
    EXPECT_FLOAT_EQ(fc().jumpForce, 150.0f);
    // No rotation or grip is saved here. In a level that goes by the prefs, the lowest stats would
    // give 390.9 and 4, so 500 and 5 can only come from the scene.
    EXPECT_FLOAT_EQ(fc().maxRotation, 500.0f);
    EXPECT_FLOAT_EQ(fc().saltoWeightSpeed, 5.0f);
}

TEST_F(FlipControllerTest, ReverseBackflipKeepsTheFacingItIsGiven) {
    prefs().setInt("Trick", 1);
    loadLevel();
    EXPECT_NEAR(pivot().transform().eulerAngles().y, 180.0f, 1e-3f);
    // Assigning the flip directly leaves the pivot at the 180 degrees the Backflip gave it, so the
    // call below can show that this trick turns nothing. The Frontflip after it does turn the
    // pivot, back to 0.
    fc().activeFlip = fc().animationRigs->child(4);  // "Reverse Backflip"
    fc().setPlayerDirection();
    EXPECT_NEAR(pivot().transform().eulerAngles().y, 180.0f, 1e-3f);
    fc().activeFlip = fc().animationRigs->child(1);  // "Frontflip"
    fc().setPlayerDirection();
    EXPECT_NEAR(pivot().transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(FlipControllerTest, BodyPartsStartAsKinematicTriggers) {
    loadLevel();
    EXPECT_EQ(fc().colliders.size(), 11u);
    EXPECT_EQ(fc().rigidbodies.size(), 11u);
    // Until the dive needs them, the parts must neither push against the board nor be moved by
    // forces.
    for (auto& c : fc().colliders) EXPECT_TRUE(c->isTrigger());
    for (auto& rb : fc().rigidbodies) EXPECT_TRUE(rb->isKinematic);
    EXPECT_TRUE(bodyRb().isKinematic);
}

}  // namespace
}  // namespace divetest
