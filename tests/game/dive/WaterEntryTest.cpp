/*
 * Checks what a diver's body parts set off when they meet the pool: the dive's record is filled,
 * counters are saved, the popup and the splash play, and the body is braked under water. Some
 * tests fly a dive frame by frame, others call a single step on a part directly, and both read the
 * outcome from the record, the prefs and the scene objects. The parts share the static isWater
 * flag, which stands for the end of the dive. Scene objects can be touched once a level is loaded,
 * while the splash test has to fill its prefs before that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/dive/EntryGrade.h"
#include "tests/game/dive/DiveFixture.h"

namespace divetest {
namespace {

using game::TriggerRag;

class WaterEntryTest : public DiveFixture {
  protected:
    engine::BoxCollider& poolBox() {
        return *at("PoolArea/Pool").getComponent<engine::BoxCollider>();
    }
    // Collects the parts that are still enabled. A part that has met the water drops out of this
    // list, so a test can count arrivals by comparing its size before and after a frame.
    std::vector<TriggerRag*> parts() {
        std::vector<TriggerRag*> out;
        for (auto* r : at("Diver").getComponentsInChildren<TriggerRag>())
            if (r->enabled()) out.push_back(r);
        return out;
    }
    // Puts the flying body just above the water, lying flat, falling: every part gets there at
    // about the same step.
    void dropFlatOntoTheWater() {
        // At 60 frames a second a fall of 30 per second covers 0.5 in one frame, more than the 0.2
        // of height left here, so a single frame brings the body to the water.
        body().transform().setPosition({0.0f, 0.2f, 6.0f});
        body().transform().setRotation(engine::Transform::fromEuler({90.0f, 0.0f, 0.0f}));
        bodyRb().setVelocity({0.0f, -30.0f, 0.0f});
    }
};

TEST_F(WaterEntryTest, HeldDiveEndsInTheWaterWithItsRecord) {
    loadLevel();
    result().levelPrefab = "Test1";
    aimAndJump(25);
    down();
    // The count keeps a dive that never lands from looping forever; the assertion after the loop
    // then stops the test before the record is read.
    int frames = 0;
    while (!TriggerRag::isWater && frames++ < 600) frame();
    ASSERT_TRUE(TriggerRag::isWater);
    EXPECT_GT(fc().rotationCount, 0.0f);
    EXPECT_EQ(result().score, fc().score);
    EXPECT_EQ(result().rotationCount, fc().rotationCount);
    EXPECT_EQ(result().activeFlip.get(), fc().activeFlip.get());
    EXPECT_FALSE(result().hitCollision);
    EXPECT_EQ(prefs().getInt("Test1"), 1);
    EXPECT_EQ(prefs().getInt("Entry"), 1);
    EXPECT_TRUE(at("Canvas/FlipController/HitWater").activeSelf());
    EXPECT_FALSE(at("Canvas/Score").activeSelf());
    EXPECT_FALSE(at("Canvas/PauseButton").activeSelf());
    EXPECT_FALSE(at("Canvas/FlipController").getComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(game::FlipController::isInteractable);
    EXPECT_TRUE(poolBox().isTrigger());
    EXPECT_TRUE(at("Particles").activeSelf());
    EXPECT_NEAR(at("Particles/WaterSplash").transform().position().y, -0.15f, 1e-4f);
    EXPECT_GE(soundsNamed("Splash"), 1);
    EXPECT_EQ(at("Canvas/ScoreUI/Text").getComponent<engine::Text>()->text,
              "+" + std::to_string(result().entry * 100));
    EXPECT_TRUE(at("Canvas/ScoreUI/IconEntry").activeSelf());
    // The score and the wind stop with the entry; the body slows down under water.
    const int score = fc().score;
    const float wind = fc().windCounter;
    frames = 0;
    while (frames++ < 60) frame();
    EXPECT_EQ(fc().score, score);
    EXPECT_EQ(fc().windCounter, wind);
    EXPECT_TRUE(fc().underwater);
    EXPECT_TRUE(
        at("PoolArea/PoolSound/Underwater").getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(at("PoolArea/PoolSound").getComponent<engine::AudioSource>()->volume, 0.0f);
    EXPECT_GT(weight("Frontflip"), 0.5f);
}

TEST_F(WaterEntryTest, EntryGradeIsThePitchOfTheBodyAtTheWater) {
    loadLevel();
    for (float turn : {0.0f, 45.0f, 95.0f, 135.0f, 200.0f}) {
        SCOPED_TRACE(turn);
        body().transform().setLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(1, 0, 0)));
        // Grades the current pose without any flight, so each turn needs only a new rotation.
        fc().onCalcEntry();
        EXPECT_EQ(result().entry, *game::entryGrade(fc().CalcAngle()));
    }
    // The loop compares the record with the same grading function, so this fixed number is what
    // pins the scale itself. The body still has the last turn of the loop.
    EXPECT_EQ(result().entry, 8);  // 200 degrees is 20 from the vertical
}

TEST_F(WaterEntryTest, SeveralPartsInOneStepEndTheDiveOnce) {
    loadLevel();
    aimAndJump();
    frame();
    const size_t before = parts().size();
    dropFlatOntoTheWater();
    frame();
    ASSERT_TRUE(TriggerRag::isWater);
    // Too few arrivals would make the checks below pass without several parts having competed to
    // end the dive, hence the lower bound of three.
    const size_t reached = before - parts().size();
    EXPECT_GE(reached, 3u);
    EXPECT_EQ(prefs().getInt("Entry"), 1);
    // The first part sizes the splash and plays its sounds; the others only replay the effect.
    EXPECT_LE(soundsNamed("Splash"), 2);
    // Parts that were not yet in the water get 30 more frames to arrive, and they must not count a
    // second entry.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(prefs().getInt("Entry"), 1);
}

TEST_F(WaterEntryTest, PopupColourFollowsTheGrade) {
    loadLevel();
    struct Case {
        int entry;
        engine::Color32 colour;
    };
    // The grades sit at both ends of each colour band: 0 to 3, 4 to 5, 6 to 7, and 8 to 10.
    const Case cases[] = {{0, {224, 36, 28, 255}},  {3, {224, 36, 28, 255}},
                          {4, {230, 117, 13, 255}}, {5, {230, 117, 13, 255}},
                          {6, {253, 204, 0, 255}},  {7, {253, 204, 0, 255}},
                          {8, {30, 214, 35, 255}},  {10, {30, 214, 35, 255}}};
    // The vector is a temporary, but the reference is to the component it points at, which belongs
    // to the scene and outlives the vector.
    auto& rag = *parts().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        result().entry = c.entry;
        rag.onAnimateFlipUI();
        EXPECT_EQ(at("Canvas/ScoreUI/IconEntry").getComponent<engine::Image>()->color, c.colour);
        EXPECT_FALSE(at("Canvas/ScoreUI/IconFlip").activeSelf());
    }
    // The last case leaves grade 10 in the record, and the popup shows 10 x 100.
    EXPECT_EQ(at("Canvas/ScoreUI/Text").getComponent<engine::Text>()->text, "+1000");
}

TEST_F(WaterEntryTest, SplashGrowthReachesTheEffectsButNotTheLastChild) {
    prefs().setInt("Outfit", 16);
    prefs().setInt("Trick", 10);  // "Candle": -0.75 whatever the grade, then +0.25 for the outfit
    loadLevel();
    result().activeFlip = fc().activeFlip;
    result().entry = 10;
    engine::Object& splash = at("Particles/WaterSplash");
    // Reads an object's own local scale, so a parent's scale is not multiplied in. An empty path
    // means the splash itself; any other path must exist below it, as the result of find is
    // dereferenced.
    auto scale = [&](const std::string& path) {
        return (path.empty() ? splash : *splash.find(path)).transform().localScale().x;
    };
    parts().front()->playSplash(0);
    // The net growth is -0.75 + 0.25 = -0.5, which takes a scale of 1 down to 0.5. Ring keeps its
    // 1 while its two children shrink, and Mist, the last child, is left out.
    EXPECT_FLOAT_EQ(scale(""), 0.5f);
    EXPECT_FLOAT_EQ(scale("Drops"), 0.5f);
    EXPECT_FLOAT_EQ(scale("Ring"), 1.0f);
    EXPECT_FLOAT_EQ(scale("Ring/RingInner"), 0.5f);
    EXPECT_FLOAT_EQ(scale("Ring/RingOuter"), 0.5f);
    EXPECT_FLOAT_EQ(scale("Mist"), 1.0f);
    EXPECT_EQ(soundsNamed("Splash"), 1);
}

TEST_F(WaterEntryTest, UnderwaterTheSinkingSlowsByATwentyFifthPerFrame) {
    loadLevel();
    aimAndJump();
    // The underwater state is set by hand, so no splash or grading runs and the velocity below is
    // the one the braking starts from.
    TriggerRag::isWater = true;
    at("Canvas/FlipController/HitWater").setActive(true);
    bodyRb().setVelocity({0.0f, -5.0f, 2.0f});
    frame();
    // One frame keeps 0.96 of each component: -5 becomes -4.8 and 2 becomes 1.92.
    EXPECT_NEAR(bodyRb().velocity().y, -4.8f, 1e-3f);
    EXPECT_NEAR(bodyRb().velocity().z, 1.92f, 1e-3f);
    // Starts at 1 because one frame has already run, which makes 60 in all and leaves about -0.43
    // of the fall.
    for (int i = 1; i < 60; ++i) frame();
    EXPECT_NEAR(bodyRb().velocity().y, -5.0f * std::pow(0.96f, 60.0f), 1e-3f);
    EXPECT_FALSE(bodyRb().useGravity);
    // A body that rises is stopped once and then left alone.
    bodyRb().setVelocity({0.0f, 1.0f, -1.0f});
    frame();
    EXPECT_NEAR(bodyRb().velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(bodyRb().velocity().z, 0.0f, 1e-4f);
    // The same upward velocity as before now has to survive the frame unchanged, with neither
    // another stop nor braking.
    bodyRb().setVelocity({0.0f, 1.0f, -1.0f});
    frame();
    EXPECT_NEAR(bodyRb().velocity().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bodyRb().velocity().z, -1.0f, 1e-4f);
}

// The tutorial's own star and flips come with its water entry.
TEST_F(WaterEntryTest, TutorialEntryWritesItsStarOnce) {
    // The prefs carry over from the first dive to the second: flips and entries count up to 2,
    // while the star, its tallies and the level's own key stay at 1.
    for (int dive = 1; dive <= 2; ++dive) {
        SCOPED_TRACE(dive);
        loadLevel("Tutorial");
        // Set after loading, because each load builds a new scene with a new record.
        result().levelPrefab = "Garden0";
        parts().front()->onTriggerEnter(poolBox());
        EXPECT_FLOAT_EQ(prefs().getFloat("Flips"), static_cast<float>(dive));
        EXPECT_FLOAT_EQ(prefs().getFloat("GardenFlips"), static_cast<float>(dive));
        EXPECT_EQ(prefs().getInt("Garden0Star0"), 1);
        EXPECT_EQ(prefs().getInt("Stars"), 1);
        EXPECT_EQ(prefs().getInt("GardenStars"), 1);
        EXPECT_EQ(prefs().getInt("Garden0"), 1);
        EXPECT_EQ(prefs().getInt("Entry"), dive);
        EXPECT_EQ(prefs().getInt("GardenEntry"), dive);
        // No popup in the tutorial.
        EXPECT_FALSE(at("Canvas/ScoreUI/IconEntry").activeSelf());
    }
}

}  // namespace
}  // namespace divetest
