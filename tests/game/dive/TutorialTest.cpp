/*
 * Plays the Tutorial scene frame by frame with taps, presses and releases, and checks how the step
 * counter, the time scale and the hint sections answer. toJumpHint plays up to the jump hint and
 * toHoldHint builds on it up to the hold hint, so a test about a later stage begins with one of
 * them. Both need a freshly loaded scene, because they wait for steps that come in a fixed order.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dive/FlipController.h"
#include "game/dive/TriggerRag.h"
#include "game/dive/TutorialManager.h"
#include "tests/support/GameFixture.h"

namespace {

using game::TutorialManager;

class Tutorial : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Set before the load so that the scene starts with it; 0 gives the English hints the
        // tests compare with.
        prefs().setInt("Language", 0);
        load("Tutorial", 1);
    }
    engine::Object& overlay() { return *find("Level/Canvas/Tutorial"); }
    TutorialManager& tm() { return *overlay().getComponent<TutorialManager>(); }
    game::FlipController& fc() {
        return *find("Level/Canvas/FlipController")->getComponent<game::FlipController>();
    }
    // Static, so it can still be read after the overlay object is gone.
    int step() { return TutorialManager::tutorialLength; }
    float timeScale() { return engine().time().timeScale; }
    std::string text(int section) {
        return overlay()
            .find("Section (" + std::to_string(section) + ")/Text")
            ->getComponent<engine::Text>()
            ->text;
    }
    bool sectionShown(int section) {
        return overlay().find("Section (" + std::to_string(section) + ")")->activeSelf();
    }
    int alpha() { return overlay().getComponent<engine::Image>()->color.a; }
    // Frames until the condition holds; -1 when it does not within the limit.
    template <class Pred>
    int until(Pred pred, int limit = 600) {
        // The frame comes before the check, so a condition that already holds still costs one
        // frame and returns 1, never 0.
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (pred()) return n;
        }
        return -1;
    }
    void tapNow() {
        tap();
        frame();
    }
    // Up to the jump hint: the aim hint typed, the tap, the lean to 10 degrees.
    void toJumpHint() {
        ASSERT_GT(until([&] { return step() == 1; }), 0);
        tapNow();
        ASSERT_GT(until([&] { return step() == 2; }), 0);
    }
    // Up to the hold hint: the jump tap and 0.5 s of flight.
    void toHoldHint() {
        toJumpHint();
        tapNow();
        ASSERT_EQ(step(), 3);
        // The step is 3 from the jump tap on, so it can't tell when the hint is ready; the stopped
        // time and the finished typing do.
        ASSERT_GT(until([&] { return timeScale() == 0.0f && !tm().isSpelling && tm().isAnim; }), 0);
    }
};

TEST(TutorialHints, SixLanguagesAndNothingOutsideThem) {
    // The first argument picks the hint, the second the language: (1, 5) is the jump hint in
    // German. Languages run from 0 to 5, so 6 and -1 both give an empty string.
    EXPECT_EQ(TutorialManager::hintText(0, 0), "Tap on the screen to start aiming");
    EXPECT_EQ(TutorialManager::hintText(1, 5), "Tippe erneut um zu springen");
    EXPECT_EQ(TutorialManager::hintText(3, 4), "Relâchez pour casser le flip");
    EXPECT_EQ(TutorialManager::hintText(2, 6), "");
    EXPECT_EQ(TutorialManager::hintText(0, -1), "");
}

TEST_F(Tutorial, TheAimHintTypesOneCharacterPerFrameAndTapsWaitForIt) {
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(sectionShown(1));
    EXPECT_EQ(alpha(), 100);
    const std::string hint = "Tap on the screen to start aiming";
    const size_t typed = text(1).size();
    EXPECT_GT(typed, 0u);
    EXPECT_LT(typed, hint.size());
    tapNow();  // during typing: nothing
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(tm().isAnim);
    // tapNow has used one frame already, so with 1 of the 33 characters typed at the start, 1 + 32
    // frames pass for the 32 left. The spare one leaves room for the step to move on.
    frames(static_cast<int>(hint.size() - typed));
    EXPECT_EQ(text(1), hint);
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(overlay().find("Section (1)/Finger")->activeSelf());
    EXPECT_EQ(overlay().getComponent<engine::Animator>()->currentState(), "Finger1");
}

TEST_F(Tutorial, TheFirstTapLeansTheDiverToTenDegreesThenTimeStops) {
    toJumpHint();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(sectionShown(1));
    EXPECT_TRUE(fc().isZielen);
    EXPECT_EQ(fc().jumpState, 0);
    float lean = fc().pivot()->transform().eulerAngles().x;
    // The lean moves in steps of a frame, so it stops at or just past 10, by less than one degree.
    EXPECT_GE(lean, 10.0f);
    EXPECT_LT(lean, 11.0f);
    // The jump hint types while the time stands still.
    ASSERT_GT(until([&] { return text(2) == "Tap again to jump"; }), 0);
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(Tutorial, ATapDuringTheJumpHintJumpsAtOnce) {
    toJumpHint();
    frame();
    // The tap has to land while the hint is still being typed; the aim hint ignores such a tap,
    // this one takes it.
    ASSERT_TRUE(tm().isSpelling);
    tapNow();
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(sectionShown(2));
    EXPECT_EQ(alpha(), 0);
    EXPECT_FALSE(fc().bodyRigidbody()->isKinematic);
}

TEST_F(Tutorial, TimeFreezesHalfASecondIntoTheFlight) {
    toJumpHint();
    tapNow();
    const double jumpedAt = engine().time().time;
    const int n = until([&] { return timeScale() == 0.0f; });
    // The freeze can only fall on a frame, hence a tolerance of one and a half frames, 0.025 s.
    EXPECT_NEAR(engine().time().time - jumpedAt, 0.5, 1.5 / 60.0);
    EXPECT_GT(n, 0);
    EXPECT_GT(fc().bodyRoot()->transform().position().y, 3.0f);  // in mid-air
    ASSERT_GT(until([&] { return text(3) == "Hold the screen to make a flip"; }), 0);
}

TEST_F(Tutorial, HoldingFliesAndEachReleaseFreezesUntilPastUpsideDown) {
    toHoldHint();
    down();
    frames(5);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(sectionShown(3));
    up();
    frames(2);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(sectionShown(3));
    EXPECT_EQ(alpha(), 100);
    const float frozenAt = fc().bodyRoot()->transform().position().y;
    frames(20);
    EXPECT_EQ(fc().bodyRoot()->transform().position().y, frozenAt);
    down();
    ASSERT_GT(until([&] { return tm().gotAngle; }), 0);
    EXPECT_EQ(step(), 4);  // in the frame the diver turned past upside down
    EXPECT_LT(fc().CalcAngle(), 0.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(overlay().find("Section (3)/Finger")->activeSelf());
    // The release hint has no section of its own and is typed into the third one.
    ASSERT_GT(until([&] { return text(3) == "Release to break the flip"; }), 0);
    up();
    frame();
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(sectionShown(3));
}

TEST_F(Tutorial, AfterTheReleaseTheSpinEasesDownAndTheWaterRemovesTheOverlay) {
    toHoldHint();
    down();
    ASSERT_GT(until([&] { return step() == 4; }), 0);
    up();
    frame();
    ASSERT_EQ(step(), 5);
    const float before = fc().rotationSpeed;
    frames(10);
    EXPECT_LT(std::abs(fc().rotationSpeed - fc().minRotation), std::abs(before - fc().minRotation));
    // A whole flip per rotationThreshhold degrees of spin.
    const float flips = fc().rotationCount;
    // Half a degree over the threshold makes the next frame count one flip; the small rest shows
    // that the counted spin was taken out of rotations.
    fc().rotations = static_cast<float>(fc().rotationThreshhold) + 0.5f;
    frame();
    EXPECT_EQ(fc().rotationCount, flips + 1.0f);
    EXPECT_LT(fc().rotations, 20.0f);
    ASSERT_GT(until([&] { return game::TriggerRag::isWater; }), 0);
    frame();
    EXPECT_EQ(find("Level/Canvas/Tutorial"), nullptr);
    EXPECT_EQ(step(), 5);
}

class TutorialUnknownLanguage : public Tutorial {
  protected:
    void SetUp() override {
        // Calls the base of Tutorial directly, because Tutorial::SetUp would load the scene with
        // language 0.
        GameFixture::SetUp();
        prefs().setInt("Language", 6);
        load("Tutorial", 1);
    }
};

TEST_F(TutorialUnknownLanguage, NoHintIsTypedAndTheTutorialStaysAtItsFirstStep) {
    frames(60);
    tapNow();
    frames(5);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(text(1), "");
    EXPECT_FALSE(tm().isSpelling);
}

}  // namespace
