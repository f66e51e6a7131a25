/*
 * Opens the tricks menu of a loaded level and checks three things against each other: what the
 * list and its buy dialog show, what the prefs hold, and which flip the diver uses. The prefs are
 * the shared state: "Trick" holds the number of the chosen trick, and "Trick" followed by a number
 * is 1 once that trick is owned. A test opens the menu first, then presses buttons with click()
 * and entries with pick(), and reads the outcome afterwards.
 */
#include <set>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dive/SceneSwitch.h"
#include "game/menu/MenuButtons.h"
#include "game/profile/EntryRecords.h"
#include "game/profile/TricksList.h"
#include "tests/game/dive/DiveFixture.h"

namespace {

// The level's tricks menu, driven by real presses on its buttons and clicks on its entries.
class TricksListTest : public divetest::DiveFixture {
  protected:
    // The defaults are written before loadLevel(), so the level comes up with first-start values
    // already in the prefs. Float defaults are skipped, as setInt() stores whole numbers.
    void SetUp() override {
        DiveFixture::SetUp();
        for (const game::FirstStartValue& v : game::SceneSwitch::firstStartDefaults())
            if (!v.isFloat) prefs().setInt(v.key, v.value);
        loadLevel();
    }
    // A click on a list entry, sent to it: an entry may lie outside the visible part of the list.
    void pick(const std::string& entry) {
        // The event goes straight to the entry's object, so its place on the screen doesn't
        // matter. The frame that follows lets the menu react before the test looks.
        engine().system<engine::EventSystem>()->send(at(list + entry), engine::PointerEvent::Click,
                                                     engine::PointerEvent{});
        frame();
    }
    // The path must name an object that carries a Text, because the component is dereferenced
    // directly.
    std::string text(const std::string& path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    engine::Color32 colour(const std::string& path) {
        return at(path).getComponent<engine::Image>()->color;
    }

    // Both prefixes end in a slash so that a child's name can be appended. The dialog sits beside
    // the list's Content, not inside it, so one can be hidden while the other shows.
    const std::string list = "Canvas/TricksMenu/Label/ScrollRect/Content/";
    const std::string dialog = "Canvas/TricksMenu/Label/ScrollRect/BuyLabel/";
};

// With first-start prefs Frontflip is owned and chosen, while Backflip is still for sale and drawn
// at alpha 100.
TEST_F(TricksListTest, TheListShowsOwnedOpaqueAndTheChosenFramed) {
    click("Canvas/TricksButton");
    ASSERT_TRUE(shown("Canvas/TricksMenu"));
    EXPECT_EQ(colour(list + "Frontflip"), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(at(list + "Frontflip").getComponent<engine::Image>()->sprite, "trickEntryFramed");
    EXPECT_EQ(colour(list + "Backflip"), (engine::Color32{255, 255, 255, 100}));
    // The expected colour is read from the loader in the scene, so the test follows a change of
    // price colour there.
    EXPECT_EQ(at(list + "Backflip/Text (1)").getComponent<engine::Text>()->color,
              at("Canvas/TricksMenu/Label").getComponent<game::TricksLoader>()->priceColor.value);
}

// Each trick shows its own icon; an owned trick shows no price, one for sale its price.
TEST_F(TricksListTest, EachTrickHasItsIconAndOnlyThoseForSaleAPrice) {
    click("Canvas/TricksButton");
    // A set drops repeats, so a size of 12 means twelve different icons; if two of twelve entries
    // shared one, it would be 11.
    std::set<std::string> icons;
    for (const auto& entry : at("Canvas/TricksMenu/Label/ScrollRect/Content").children())
        icons.insert(entry->find("Icon")->getComponent<engine::Image>()->sprite);
    EXPECT_EQ(icons.size(), 12u);
    EXPECT_FALSE(at(list + "Frontflip/Text (1)").activeSelf());
    EXPECT_TRUE(at(list + "Backflip/Text (1)").activeSelf());
}

TEST_F(TricksListTest, ABoughtTrickIsTheOneTheDiveThenFlies) {
    click("Canvas/TricksButton");
    // The price comes from the entry itself, so the purchase steps hold for whatever it costs.
    const int price = at(list + "Backflip").getComponent<game::TricksStats>()->price;
    pick("Backflip");
    ASSERT_TRUE(shown(dialog + "Buy"));
    // Picking a trick that isn't owned puts the dialog in place of the list; nothing is bought
    // yet.
    EXPECT_FALSE(shown(list + "Backflip"));
    EXPECT_EQ(text(dialog + "Coins"), std::to_string(price));

    // One coin short: the press must leave the coins, the choice and the ownership as they were.
    // The dialog stays usable, since the second press below needs no new pick.
    prefs().setInt("Coins", price - 1);
    click(dialog + "Buy");
    EXPECT_EQ(prefs().getInt("Coins"), price - 1);
    EXPECT_EQ(prefs().getInt("Trick"), 0);
    EXPECT_EQ(prefs().getInt("Trick1"), 0);

    // Exactly the price is enough and leaves 0 coins. Buying also chooses the trick, so both
    // "Trick" and "Trick1" become 1.
    prefs().setInt("Coins", price);
    click(dialog + "Buy");
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("Trick"), 1);
    EXPECT_EQ(prefs().getInt("Trick1"), 1);
    EXPECT_FALSE(shown(dialog + "Buy"));
    EXPECT_EQ(colour(list + "Backflip"), (engine::Color32{255, 255, 255, 255}));
    // Comparing addresses shows that the active flip is the rig's own Backflip object, not merely
    // one of the same name.
    EXPECT_EQ(fc().activeFlip.get(), &rig("Backflip"));

    click("Canvas/TricksMenu/BackButton");
    aimAndJump();
    playUntilEnd(900, true);
    // A null flip stops the test here, before the next line dereferences it.
    ASSERT_TRUE(result().activeFlip);
    EXPECT_EQ(result().activeFlip->name(), "Backflip");
}

TEST_F(TricksListTest, ChoosingAnOwnedTrickTurnsTheDiverAtOnce) {
    // Marking trick 3 as owned before the menu opens lets the pick choose it directly, without
    // coins or a purchase.
    prefs().setInt("Trick3", 1);
    click("Canvas/TricksButton");
    pick("Reverse Backflip");
    EXPECT_EQ(prefs().getInt("Trick"), 3);
    EXPECT_EQ(fc().activeFlip.get(), &rig("Reverse Backflip"));
    pick("Frontflip");
    EXPECT_EQ(prefs().getInt("Trick"), 0);
    // Going back to Frontflip must also undo the turn; the small tolerance allows for float
    // rounding in the angles.
    EXPECT_NEAR(pivot().transform().eulerAngles().y, 0.0f, 1e-3f);
    // The framed trick again changes nothing.
    pick("Frontflip");
    EXPECT_EQ(prefs().getInt("Trick"), 0);
}

TEST_F(TricksListTest, TheBackKeyClosesTheMenuWithItsDialogAndTheNextOpeningShowsTheList) {
    click("Canvas/TricksButton");
    pick("Backflip");
    // The key press takes effect in the frame that follows. One press closes the whole menu, even
    // with the dialog open, and the dialog must not reappear at the next opening.
    engine().input().pressBack();
    frame();
    EXPECT_FALSE(shown("Canvas/TricksMenu"));
    click("Canvas/TricksButton");
    EXPECT_TRUE(shown(list + "Backflip"));
    EXPECT_FALSE(shown(dialog + "Buy"));
}

}  // namespace
