#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/CanvasBoxes.h"

namespace {

using test::Box;
using test::boxOf;

// The main menu at the portrait shapes it must fill.
class MenuLayout : public menutest::MenuFixture, public testing::WithParamInterface<glm::vec2> {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine().input().setScreenSize(GetParam());
        openMenu();
    }
};

// A taller screen grows the canvas in the middle: the bottom bar stays on the bottom edge with
// its buttons on it, and no strip of the sky shows below it.
TEST_P(MenuLayout, TheBottomBarSitsOnTheBottomEdge) {
    const glm::vec2 size = find("Canvas")->getComponent<engine::Canvas>()->size();
    for (const char* strip : {"Scenery/High/Water", "Scenery/Low/Water"}) {
        const Box b = boxOf(at(strip));
        EXPECT_NEAR(b.min.y, 0.0f, 0.5f) << strip;
        EXPECT_LT(b.max.y, size.y / 2) << strip;
    }
    const Box bar = boxOf(at("Scenery/High/Water"));
    for (const char* button : {"CharacterButton", "QuestButton", "ChestButton", "SettingsButton",
                               "Version", "GiftButton"})
        EXPECT_TRUE(boxOf(at(button)).inside(bar)) << button;
    EXPECT_FALSE(boxOf(at("MapButton")).overlaps(bar));
}

// The gift button with its label sits clear of the bottom row of buttons.
TEST_P(MenuLayout, TheGiftButtonCoversNoButtonOfTheRow) {
    for (const char* gift : {"GiftButton", "GiftButton/Label"})
        for (const char* button :
             {"CharacterButton", "QuestButton", "ChestButton", "SettingsButton"}) {
            const Box a = boxOf(at(gift)), b = boxOf(at(button));
            EXPECT_FALSE(a.overlaps(b)) << gift << " " << a.min.y << ".." << a.max.y << " over "
                                        << button << " " << b.min.y << ".." << b.max.y;
        }
}

// A level list hangs from the top: its title, back button and totals row stay above the level
// panel on a taller screen, and on the screen.
TEST_P(MenuLayout, TheLevelPanelLeavesTheTitleAndTotalsInView) {
    const glm::vec2 size = find("Canvas")->getComponent<engine::Canvas>()->size();
    const std::string list = "MapMenu/Label/GardenLabel/";
    const Box panel = boxOf(at(list + "PlayLabel/Back"));
    for (const std::string& part :
         {list + "Title/Subtitle", list + "Title/LabelIcon", list + "Stars", list + "Highscore",
          list + "Flips", list + "Entry", std::string("MapMenu/BackButton")}) {
        const Box b = boxOf(at(part));
        EXPECT_FALSE(b.overlaps(panel)) << part << " " << b.min.y << " over " << panel.max.y;
        EXPECT_LT(b.max.y, size.y) << part;
    }
    EXPECT_FALSE(boxOf(at("MapMenu/BackButton")).overlaps(boxOf(at(list + "Stars"))));
}

INSTANTIATE_TEST_SUITE_P(PortraitShapes, MenuLayout, test::portraitShapes(), test::shapeName);

}  // namespace
