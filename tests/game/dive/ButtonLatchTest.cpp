/*
 * Checks the latch shared by the menu buttons, the static MenuButtons::isHovering. A press takes
 * the latch and shrinks the button, a release on the button acts, and sliding off or hiding the
 * button lets go without acting. While the latch is held, other buttons and the back key are
 * refused.
 */
#include <gtest/gtest.h>

#include "game/menu/MenuButtons.h"
#include "tests/game/dive/CanvasFixture.h"

namespace {

using game::MenuButtons;

class ButtonLatch : public divetest::CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        build({.music = true, .dive = true});
        frame();
        // Taken after the first frame and before any press, so later checks compare with the
        // button's resting scale, whatever the prefab sets.
        rest = scaleOf("PauseButton");
    }
    glm::vec3 rest{1.0f};
    const glm::vec2 offAll{270.0f, 480.0f};  // the middle of the screen: the dive control only
};

TEST_F(ButtonLatch, APressShrinksTheButtonAndTheReleaseActsOnce) {
    press("PauseButton");
    EXPECT_TRUE(MenuButtons::isHovering);
    EXPECT_EQ(scaleOf("PauseButton"), rest * 0.95f);
    EXPECT_FALSE(shown("PauseMenu"));
    release("PauseButton");
    EXPECT_FALSE(MenuButtons::isHovering);
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_EQ(scaleOf("PauseButton"), rest);
    // Covers the press and the release together: one click sound for the whole gesture.
    EXPECT_EQ(newSounds().size(), 1u);
}

TEST_F(ButtonLatch, SlidingOffCancelsThePress) {
    press("PauseButton");
    slideTo(offAll);
    EXPECT_FALSE(MenuButtons::isHovering);
    EXPECT_EQ(scaleOf("PauseButton"), rest);
    engine().input().pointerUp(offAll);
    frame();
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(ButtonLatch, APressWhileTheLatchIsHeldIsRefused) {
    // The flag is set by hand, with no button pressed, so the refusal must come from the flag
    // alone.
    MenuButtons::isHovering = true;  // held elsewhere, as by the character drag area
    press("TricksButton");
    EXPECT_EQ(scaleOf("TricksButton"), rest);
    release("TricksButton");
    EXPECT_FALSE(shown("TricksMenu"));
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(ButtonLatch, AButtonHiddenWhileHeldFreesTheLatch) {
    press("TricksButton");
    ASSERT_TRUE(MenuButtons::isHovering);
    at("TricksButton").setActive(false);  // aiming began under the finger
    // Checked with no frame in between: hiding the button must free the latch at once.
    EXPECT_FALSE(MenuButtons::isHovering);
    engine().input().pointerUp(centreOf("TricksButton"));
    frame();
    EXPECT_FALSE(shown("TricksMenu"));
    EXPECT_EQ(scaleOf("TricksButton"), rest);
    // Another button working proves that the latch was really freed and not left behind by the
    // hidden one.
    click("PauseButton");
    EXPECT_TRUE(shown("PauseMenu"));
}

TEST_F(ButtonLatch, TheBackKeyWaitsForTheHeldButton) {
    click("PauseButton");
    ASSERT_TRUE(shown("PauseMenu"));
    press("PauseMenu/Label/Continue");
    back();
    EXPECT_TRUE(shown("PauseMenu"));
    // Lifting away from Continue cancels its press, so when the menu closes at the end, only the
    // second back key can have closed it.
    slideTo(centreOf("PauseMenu/Label/Stars"));
    engine().input().pointerUp(centreOf("PauseMenu/Label/Stars"));
    frame();
    EXPECT_TRUE(shown("PauseMenu"));
    back();
    EXPECT_FALSE(shown("PauseMenu"));
}

TEST_F(ButtonLatch, TwoQuickPressesNeverLeaveTheButtonSmaller) {
    click("TricksButton");
    click("TricksMenu/BackButton");
    ASSERT_TRUE(shown("TricksButton"));
    // A second press must shrink from the resting scale. Shrinking from an already reduced one
    // would give 0.95 * 0.95 = 0.9025 of it.
    press("TricksButton");
    EXPECT_EQ(scaleOf("TricksButton"), rest * 0.95f);
    release("TricksButton");
    EXPECT_EQ(scaleOf("TricksButton"), rest);
}

}  // namespace
