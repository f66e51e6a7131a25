/*
 * Measures the level canvas at several portrait screen sizes: the listed parts must keep a margin
 * to the screen edge, and the menu buttons must not cover the top bar or their own panels. Each
 * test runs once per shape, with the canvas built and laid out anew by SetUp().
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/game/dive/CanvasFixture.h"
#include "tests/support/CanvasBoxes.h"

namespace {

using test::Box;

// The level canvas at the portrait shapes it must stay readable in.
class CanvasLayout : public divetest::CanvasFixture, public testing::WithParamInterface<glm::vec2> {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // The size is set before the build and a frame runs after it, so the boxes are measured on
        // a canvas that has seen this screen.
        engine().input().setScreenSize(GetParam());
        build({});
        frame();
    }
    Box box(const std::string& path) { return test::boxOf(at(path)); }
    void expectInside(const std::string& path) {
        const glm::vec2 size = canvas->getComponent<engine::Canvas>()->size();
        const Box b = box(path);
        // Some room from the edge, not only inside it.
        constexpr float margin = 20.0f;
        // The limits are in canvas units: on a canvas 1080 wide, a box may span x from 20 to 1060.
        EXPECT_GE(b.min.x, margin) << path;
        EXPECT_GE(b.min.y, margin) << path;
        EXPECT_LE(b.max.x, size.x - margin) << path;
        EXPECT_LE(b.max.y, size.y - margin) << path;
    }
};

TEST_P(CanvasLayout, TheTopBarAndThePanelsStayInsideTheScreen) {
    for (const char* path :
         {"Coins/Icon", "Coins/Text", "Diamonds/Icon", "Level/Text", "Level/Label", "PauseButton",
          "TricksButton", "PauseMenu/CloseButton", "PauseMenu/Label", "TricksMenu/BackButton",
          "TricksMenu/Label", "VictoryMenu/Label", "Score"})
        expectInside(path);
}

TEST_P(CanvasLayout, TheMenuButtonsLeaveTheTopBarUncovered) {
    for (const char* bar : {"Level/Text", "Level/Label", "Coins/Icon", "Coins/Text"}) {
        EXPECT_FALSE(box("PauseMenu/CloseButton").overlaps(box(bar))) << bar;
        EXPECT_FALSE(box("TricksMenu/BackButton").overlaps(box(bar))) << bar;
    }
    EXPECT_FALSE(box("PauseMenu/CloseButton").overlaps(box("PauseMenu/Label")));
    EXPECT_FALSE(box("TricksMenu/BackButton").overlaps(box("TricksMenu/Label")));
}

INSTANTIATE_TEST_SUITE_P(PortraitShapes, CanvasLayout, test::portraitShapes(), test::shapeName);

}  // namespace
