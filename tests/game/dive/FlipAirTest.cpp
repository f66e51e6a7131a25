/*
 * Calls the flip controller's air steps by hand, onSalto for a held finger and onRelease for a
 * lifted one, and checks the flips, score, sounds, stored totals and pose weights that follow.
 * Each call stands for one frame of a sixtieth of a second, so a speed of 300 turns the body 5
 * degrees. Every test first loads a level and puts the controller in the air; no frames are played
 * between the calls, so the results depend on the number of calls alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "tests/game/dive/DiveFixture.h"

namespace divetest {
namespace {

// The in-air steps called one by one on a diver held on the board (its body root is kinematic,
// so only these steps turn it).
class FlipAirTest : public DiveFixture {
  protected:
    void airborne(const std::string& scene = "DiveTest") {
        loadLevel(scene);
        // Sets the state directly instead of jumping, so the body stays on the board and its angle
        // comes from the steps alone.
        fc().jumpState = 1;
    }
    std::string popupText() { return at("Canvas/ScoreUI/Text").getComponent<engine::Text>()->text; }
};

TEST_F(FlipAirTest, SteadySpinCountsAHalfFlipPer143Degrees) {
    airborne("Garden07");
    fc().rotationSpeed = 300.0f;  // 5 degrees a frame
    // Minimum and current speed are equal, so releasing does not change the spin.
    fc().minRotation = 300.0f;
    for (int i = 0; i < 72; ++i) fc().onRelease();  // one whole turn
    EXPECT_FLOAT_EQ(fc().rotationCount, 1.0f);
    // 28 calls make 140 degrees, too few for a half flip, and 29 make 145. The overshoot is
    // dropped: two halves use up 290 of the 360 degrees and the other 14 calls leave 70.
    EXPECT_NEAR(fc().rotations, 70.0f, 1e-3f);  // carried toward the third
    EXPECT_NEAR(fc().CalcAngle(), 0.0f, 1e-2f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Flips"), 1.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("GardenFlips"), 1.0f);
    // Two half flips at 250 points each; released steps add no points of their own.
    EXPECT_EQ(fc().score, 500);
    EXPECT_EQ(scoreText(), "500");
    EXPECT_EQ(popupText(), "+500");
    EXPECT_TRUE(at("Canvas/ScoreUI/IconFlip").activeSelf());
    EXPECT_EQ(soundsNamed("Flip"), 1);
    EXPECT_FLOAT_EQ(fc().pitchIncrease, 0.05f);
}

TEST_F(FlipAirTest, WholeFlipClicksRiseInPitch) {
    airborne();
    fc().rotationSpeed = fc().minRotation = 300.0f;
    // Four halves of 29 calls each and one call more, which brings the count to 2.0.
    for (int i = 0; i < 29 * 4 + 1; ++i) fc().onRelease();
    EXPECT_FLOAT_EQ(fc().rotationCount, 2.0f);
    std::vector<float> pitches;
    for (auto& c : at("Audio").children())
        if (c->name() == "Flip") pitches.push_back(c->getComponent<engine::AudioSource>()->pitch);
    ASSERT_EQ(pitches.size(), 2u);
    // The first click plays at normal pitch, and each whole flip raises the next one by 0.05.
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.05f);
    // A scene without a map word still counts the total flips.
    EXPECT_FLOAT_EQ(prefs().getFloat("Flips"), 2.0f);
    for (const char* key : {"GardenFlips", "HarbourFlips", "CityFlips"})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
}

TEST_F(FlipAirTest, TutorialCountsFlipsButScoresAndWritesNothing) {
    airborne("Tutorial");
    fc().rotationSpeed = fc().minRotation = 300.0f;
    // The same 72 calls as in the steady spin test, so the missing score, totals and sound come
    // from the scene.
    for (int i = 0; i < 72; ++i) fc().onRelease();
    EXPECT_FLOAT_EQ(fc().rotationCount, 1.0f);
    EXPECT_EQ(fc().score, 0);
    EXPECT_FALSE(prefs().hasKey("Flips"));
    EXPECT_FALSE(prefs().hasKey("GardenFlips"));
    EXPECT_EQ(soundsNamed("Flip"), 0);
}

TEST_F(FlipAirTest, HoldingSpinsUpTowardTheTopSpeed) {
    airborne();
    for (int i = 0; i < 120; ++i) fc().onSalto();
    // The speed eases toward its top, so the check allows two percent instead of asking for
    // equality.
    EXPECT_NEAR(fc().rotationSpeed, fc().maxRotation, 0.02f * fc().maxRotation);
    EXPECT_GT(weight("Frontflip"), 0.99f);
    EXPECT_GT(weight("Zielen/ZielenFront"), 0.99f);
    EXPECT_TRUE(fc().startFlip);
    EXPECT_TRUE(
        at("Diver/Body/Player/Root/Hips/Spine_01/Spine_02/Spine_03/UpperArmL/ForearmL/HandL/Trail")
            .activeSelf());
    // One point for each held call plus 250 for each half flip; a count of 2.5 would give 120 + 5
    // * 250 = 1370.
    EXPECT_EQ(fc().score, 120 + 250 * static_cast<int>(fc().rotationCount * 2.0f));
    // One woosh at a time while the spin is held.
    EXPECT_EQ(soundsNamed("Woosh"), 1);
    // With interaction switched off, a held step may neither count nor score.
    fc().isInteractable = false;
    const float count = fc().rotationCount;
    const int score = fc().score;
    fc().onSalto();
    EXPECT_EQ(fc().rotationCount, count);
    EXPECT_EQ(fc().score, score);
}

TEST_F(FlipAirTest, ShortTapKeepsThePoseRisingUntilItPasses08) {
    airborne();
    fc().onSalto();
    ASSERT_TRUE(fc().startFlip);
    float w = weight("Frontflip");
    ASSERT_LT(w, 0.8f);
    int rising = 0;
    // The latch set by the single held step makes the release steps raise the pose. The limit of
    // 300 keeps a pose that never arrives from looping forever.
    while (weight("Frontflip") <= 0.8f && rising < 300) {
        fc().onRelease();
        EXPECT_GT(weight("Frontflip"), w);
        w = weight("Frontflip");
        ++rising;
    }
    ASSERT_LT(rising, 300);
    // The call that crosses 0.8 leaves the latch set; only the next one sees the higher weight,
    // clears it and lets the pose sink.
    EXPECT_TRUE(fc().startFlip);
    fc().onRelease();
    EXPECT_FALSE(fc().startFlip);
    EXPECT_LT(weight("Frontflip"), w);
    for (int i = 0; i < 600; ++i) fc().onRelease();
    EXPECT_LT(weight("Frontflip"), 0.01f);
    EXPECT_FALSE(
        at("Diver/Body/Player/Root/Hips/Spine_01/Spine_02/Spine_03/UpperArmL/ForearmL/HandL/Trail")
            .activeSelf());
}

TEST_F(FlipAirTest, PoseAtExactly08WithTheLatchSetStays) {
    airborne();
    fc().startFlip = true;
    // Exactly 0.8 is neither below the limit, where the pose rises, nor above it, where the latch
    // clears, so nothing moves. Making either comparison inclusive would break this.
    rig("Frontflip").getComponent<engine::PoseRig>()->setWeight(0.8f);
    fc().onRelease();
    EXPECT_FLOAT_EQ(weight("Frontflip"), 0.8f);
    EXPECT_TRUE(fc().startFlip);
}

TEST_F(FlipAirTest, TricksWithoutSpinHoldOrTipThePitch) {
    struct Case {
        int trick;
        float heldPitch;
    };
    for (const Case c : {Case{8, -25.0f}, Case{9, -10.0f}, Case{10, 0.0f}, Case{11, 115.0f}}) {
        SCOPED_TRACE(c.trick);
        restart();
        // Stored after the restart and before the level loads, so that the new level starts with
        // this trick.
        prefs().setInt("Trick", c.trick);
        airborne();
        for (int i = 0; i < 300; ++i) fc().onSalto();
        EXPECT_NEAR(fc().CalcAngle(), c.heldPitch, 2.0f);
        // Holding or tipping the pitch is no spin: even the tip to 115 degrees adds nothing to the
        // count.
        EXPECT_FLOAT_EQ(fc().rotationCount, 0.0f);
        EXPECT_EQ(soundsNamed("Woosh"), 0);
        for (int i = 0; i < 600; ++i) fc().onRelease();
        // Releasing eases the held pitch back; the head dive stays tipped.
        EXPECT_NEAR(fc().CalcAngle(), c.trick == 11 ? c.heldPitch : 0.0f, 2.0f);
    }
}

}  // namespace
}  // namespace divetest
