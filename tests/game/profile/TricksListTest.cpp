#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dive/SceneSwitch.h"
#include "game/menu/MenuButtons.h"
#include "game/profile/EntryRecords.h"
#include "tests/game/dive/DiveFixture.h"

namespace {

// The level's tricks menu, driven by real presses on its buttons and clicks on its entries.
class TricksListTest : public divetest::DiveFixture {
  protected:
    void SetUp() override {
        DiveFixture::SetUp();
        for (const game::FirstStartValue& v : game::SceneSwitch::firstStartDefaults())
            if (!v.isFloat) prefs().setInt(v.key, v.value);
        loadLevel();
    }
    void press(const std::string& path) {
        const glm::vec2 at = at_(path).getComponent<engine::RectTransform>()->centreOnScreen();
        engine().input().pointerDown(at);
        frame();
        engine().input().pointerUp(at);
        frame();
    }
    void click(const std::string& entry) {
        engine().system<engine::EventSystem>()->send(at_(list + entry), engine::PointerEvent::Click,
                                                     engine::PointerEvent{});
        frame();
    }
    engine::Object& at_(const std::string& path) { return at("Canvas/" + path); }
    bool shown(const std::string& path) { return at_(path).activeInHierarchy(); }
    std::string text(const std::string& path) {
        return at_(path).getComponent<engine::Text>()->text;
    }
    engine::Color32 colour(const std::string& path) {
        return at_(path).getComponent<engine::Image>()->color;
    }

    const std::string list = "TricksMenu/Label/ScrollRect/Content/";
    const std::string dialog = "TricksMenu/Label/ScrollRect/BuyLabel/";
};

TEST_F(TricksListTest, TheListShowsOwnedOpaqueAndTheChosenFramed) {
    press("TricksButton");
    ASSERT_TRUE(shown("TricksMenu"));
    EXPECT_EQ(colour(list + "Frontflip"), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(at_(list + "Frontflip").getComponent<engine::Image>()->sprite, "entryFramed");
    EXPECT_EQ(colour(list + "Backflip"), (engine::Color32{255, 255, 255, 100}));
    EXPECT_EQ(at_(list + "Backflip/Text (1)").getComponent<engine::Text>()->color,
              (engine::Color32{27, 57, 83, 25}));
}

TEST_F(TricksListTest, ABoughtTrickIsTheOneTheDiveThenFlies) {
    press("TricksButton");
    const int price = at_(list + "Backflip").getComponent<game::TricksStats>()->price;
    click("Backflip");
    ASSERT_TRUE(shown(dialog + "Buy"));
    EXPECT_FALSE(shown(list + "Backflip"));
    EXPECT_EQ(text(dialog + "Coins"), std::to_string(price));

    prefs().setInt("Coins", price - 1);
    press(dialog + "Buy");
    EXPECT_EQ(prefs().getInt("Coins"), price - 1);
    EXPECT_EQ(prefs().getInt("Trick"), 0);
    EXPECT_EQ(prefs().getInt("Trick1"), 0);

    prefs().setInt("Coins", price);
    press(dialog + "Buy");
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("Trick"), 1);
    EXPECT_EQ(prefs().getInt("Trick1"), 1);
    EXPECT_FALSE(shown(dialog + "Buy"));
    EXPECT_EQ(colour(list + "Backflip"), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(fc().activeFlip.get(), &rig("Backflip"));

    press("TricksMenu/BackButton");
    aimAndJump();
    playUntilEnd(900, true);
    ASSERT_TRUE(result().activeFlip);
    EXPECT_EQ(result().activeFlip->name(), "Backflip");
}

TEST_F(TricksListTest, ChoosingAnOwnedTrickTurnsTheDiverAtOnce) {
    prefs().setInt("Trick3", 1);
    press("TricksButton");
    click("Reverse Backflip");
    EXPECT_EQ(prefs().getInt("Trick"), 3);
    EXPECT_EQ(fc().activeFlip.get(), &rig("Reverse Backflip"));
    click("Frontflip");
    EXPECT_EQ(prefs().getInt("Trick"), 0);
    EXPECT_NEAR(pivot().transform().eulerAngles().y, 0.0f, 1e-3f);
    // The framed trick again changes nothing.
    click("Frontflip");
    EXPECT_EQ(prefs().getInt("Trick"), 0);
}

TEST_F(TricksListTest, TheBackKeyClosesTheMenuWithItsDialogAndTheNextOpeningShowsTheList) {
    press("TricksButton");
    click("Backflip");
    engine().input().pressBack();
    frame();
    EXPECT_FALSE(shown("TricksMenu"));
    press("TricksButton");
    EXPECT_TRUE(shown(list + "Backflip"));
    EXPECT_FALSE(shown(dialog + "Buy"));
}

}  // namespace
