#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "tests/game/dive/CanvasFixture.h"

namespace {

struct Box {
    glm::vec2 min, max;
    bool overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The level canvas at the portrait shapes it must stay readable in.
class CanvasLayout : public divetest::CanvasFixture, public testing::WithParamInterface<glm::vec2> {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        engine().input().setScreenSize(GetParam());
        build({});
        frame();
    }
    // In canvas units, origin at the bottom left of the screen.
    Box box(const std::string& path) {
        const auto corners = at(path).getComponent<engine::RectTransform>()->worldCorners();
        Box b{corners[0], corners[0]};
        for (glm::vec2 c : corners) {
            b.min = glm::min(b.min, c);
            b.max = glm::max(b.max, c);
        }
        return b;
    }
    void expectInside(const std::string& path) {
        const glm::vec2 size = canvas->getComponent<engine::Canvas>()->size();
        const Box b = box(path);
        // Some room from the edge, not only inside it.
        constexpr float margin = 20.0f;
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

// 9:16, a tall phone (about 9:19.5) and 9:21.
INSTANTIATE_TEST_SUITE_P(PortraitShapes, CanvasLayout,
                         testing::Values(glm::vec2(540, 960), glm::vec2(444, 960),
                                         glm::vec2(411, 960)),
                         [](const auto& shape) {
                             return std::to_string(int(shape.param.x)) + "x" +
                                    std::to_string(int(shape.param.y));
                         });

}  // namespace
