/*
 * Opens the character menu in the real scene and checks that its buttons keep three things in
 * step: the stored keys, the preview model and the loader's lists of owned items. A picked entry
 * is only previewed; buying it stores it as owned and worn, and cancelling or going back returns
 * the worn look. Buttons in view are clicked by path, while list entries and drags are sent
 * straight to their object. Keys that decide what is owned at the start are written before the
 * menu is opened.
 */
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/menu/MenuButtons.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/EntryRecords.h"
#include "game/profile/ItemLists.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

using engine::PointerEvent;

// The character menu of the real "Menu" scene, opened, with the preview model dressed.
class CharacterMenuTest : public profiletest::ProfileFixture {
  protected:
    // Answers the graphics question beforehand, so it does not lie over the menu. The menu is
    // active and has had one frame before the preview model is looked up.
    void open() {
        prefs().setInt("GraphicsQuestion", 1);
        load("Menu");
        menu = find("Canvas/CharacterMenu");
        ASSERT_NE(menu, nullptr);
        menu->setActive(true);
        frame();
        model = find("CharacterPreview/Character/Player");
        ASSERT_NE(model, nullptr);
    }
    // Paths start at the character menu here, not at "Canvas". A missing object throws, because a
    // reference cannot be null.
    engine::Object& at(const std::string& path) override {
        engine::Object* o = menu->find(path);
        if (!o) throw std::runtime_error("no " + path + " in the character menu");
        return *o;
    }
    // Bypasses the search for what lies under the pointer, so the object gets the event wherever
    // it is on screen.
    void send(engine::Object& o, PointerEvent::Kind kind, PointerEvent e = {}) {
        engine().system<engine::EventSystem>()->send(o, kind, e);
    }
    // A click on a list entry, sent to it: an entry may lie outside the visible part of the list.
    void pick(const std::string& list, int position) {
        send(*content(list).child(static_cast<size_t>(position)), PointerEvent::Click);
        frame();
    }
    engine::Object& content(const std::string& list) {
        return at("Label/" + list + "/ScrollRect/Content");
    }
    engine::Object& dialog(const std::string& list) {
        return at("Label/" + list + "/ScrollRect/BuyLabel");
    }
    // The body and the eyebrows hang directly on the model; hair and hat sit below the head's
    // path.
    engine::Object& part(const std::string& name) {
        if (name == "Model" || name == "Eyebrows") return *model->find(name);
        return *model->find(std::string(game::CharacterLoader::headPath) + "/" + name);
    }
    game::CharacterLoader& loader() {
        return *model->parent()->getComponent<game::CharacterLoader>();
    }
    // The first entry from `from` on whose record matches.
    template <class Record, class Pred>
    int firstEntry(const std::string& list, Pred pred, int from = 0) {
        // The position found is also the item's number: entry 5 of the hats has the key "Hat5" and
        // the mesh hats[5]. Entries without the record are passed over.
        engine::Object& c = content(list);
        for (size_t i = static_cast<size_t>(from); i < c.childCount(); ++i)
            if (auto* r = c.child(i)->template getComponent<Record>(); r && pred(*r))
                return static_cast<int>(i);
        // No entry matched. Callers use the result as an index, so the scene must hold a match.
        return -1;
    }

    engine::Object* menu = nullptr;
    engine::Object* model = nullptr;
};

TEST_F(CharacterMenuTest, ADiamondHatAndACoinOutfitAreBoughtWithTheirCurrency) {
    open();
    // The search starts at 1 because hat 0 is owned from the start.
    const int hat = firstEntry<game::HatsStats>(
        "HatsLabel", [](auto& r) { return r.diamond; }, 1);
    const int price = content("HatsLabel")
                          .child(static_cast<size_t>(hat))
                          ->getComponent<game::HatsStats>()
                          ->price;
    prefs().setInt("Coins", 100000);
    // One diamond short with plenty of coins: the refusal shows that coins cannot stand in for
    // diamonds.
    prefs().setInt("Diamonds", price - 1);
    click("HatsButton");
    pick("HatsLabel", hat);
    EXPECT_TRUE(dialog("HatsLabel").activeSelf());
    EXPECT_EQ(meshOf(part("Hat")), cm().hats[static_cast<size_t>(hat)]);  // the preview
    click("Label/HatsLabel/ScrollRect/BuyLabel/Buy");
    EXPECT_EQ(prefs().getInt("Hat" + std::to_string(hat)), 0);
    EXPECT_EQ(prefs().getInt("Coins"), 100000);
    // The dialog is still open after the refusal, so the second click on Buy is enough. Holding
    // exactly the price must do, and leaves 0.
    prefs().setInt("Diamonds", price);
    click("Label/HatsLabel/ScrollRect/BuyLabel/Buy");
    EXPECT_EQ(prefs().getInt("Hat" + std::to_string(hat)), 1);
    EXPECT_EQ(prefs().getInt("Hat"), hat);
    EXPECT_EQ(prefs().getInt("Diamonds"), 0);
    EXPECT_EQ(prefs().getInt("Coins"), 100000);
    // The loader's list grows with the purchase, without a reload of the scene.
    EXPECT_EQ(loader().indexHats, (std::vector<int>{0, hat}));

    // Leaves the hat list first, to get back to the row with the outfit button.
    click("BackButton");
    click("OutfitButton");
    // A price above 0 leaves out the outfits that cannot be bought. One without its own hair is
    // wanted for the check of the hair rule below.
    const int outfit = firstEntry<game::OutfitStats>(
        "OutfitLabel", [](auto& r) { return !r.diamond && r.price > 0 && !r.withHair; });
    const int cost = content("OutfitLabel")
                         .child(static_cast<size_t>(outfit))
                         ->getComponent<game::OutfitStats>()
                         ->price;
    prefs().setInt("Coins", cost);
    prefs().setInt("Diamonds", 1000);
    pick("OutfitLabel", outfit);
    click("Label/OutfitLabel/ScrollRect/BuyLabel/Buy");
    EXPECT_EQ(prefs().getInt("Outfit" + std::to_string(outfit)), 1);
    EXPECT_EQ(prefs().getInt("Outfit"), outfit);
    // Such an outfit sets the flag to 1, and starter hair 52 then gives way to the mesh worn under
    // hats.
    EXPECT_EQ(prefs().getInt("OutfitHair"), 1);
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("Diamonds"), 1000);
    EXPECT_EQ(meshOf(part("Model")), cm().outfits[static_cast<size_t>(outfit)]);
    EXPECT_EQ(meshOf(part("Hair")), cm().hatHairs[0]);
}

TEST_F(CharacterMenuTest, TheUnpricedOutfitsCannotBeBought) {
    open();
    prefs().setInt("Coins", 1000000);
    prefs().setInt("Diamonds", 1000000);
    click("OutfitButton");
    // Names count from 1 and keys from 0: position 64 is "Outfit (65)" but is stored as
    // "Outfit64".
    for (int position : {64, 85, 86}) {
        EXPECT_EQ(content("OutfitLabel").child(static_cast<size_t>(position))->name(),
                  "Outfit (" + std::to_string(position + 1) + ")");
        pick("OutfitLabel", position);
        EXPECT_FALSE(dialog("OutfitLabel").find("Coins")->activeSelf());
        // Buy must do nothing here although both balances are ample, so the refusal is not for
        // lack of money.
        click("Label/OutfitLabel/ScrollRect/BuyLabel/Buy");
        EXPECT_EQ(prefs().getInt("Outfit" + std::to_string(position)), 0) << position;
        // Cancel ends the preview and brings back outfit 87, which is still the one worn.
        click("Label/OutfitLabel/ScrollRect/BuyLabel/Cancel");
        EXPECT_EQ(meshOf(part("Model")), cm().outfits[87]);
    }
    EXPECT_EQ(prefs().getInt("Coins"), 1000000);
}

TEST_F(CharacterMenuTest, TheGenderSwitchSwapsOnlyTheStarterOutfits) {
    open();
    click("GenderButton");
    EXPECT_EQ(prefs().getInt("Gender"), 2);
    // The starter outfits are a pair, 87 for gender 1 and 88 for gender 2, and the switch trades
    // one for the other.
    EXPECT_EQ(prefs().getInt("Outfit"), 88);
    EXPECT_EQ(meshOf(part("Model")), cm().outfits[88]);
    EXPECT_TRUE(model->find("Eyes_Female")->activeSelf());
    EXPECT_TRUE(at("GenderButton/IconWoman").activeSelf());
    // Only the starter entry of the current gender is shown in the list.
    EXPECT_FALSE(content("OutfitLabel").child(87)->activeSelf());
    EXPECT_TRUE(content("OutfitLabel").child(88)->activeSelf());
    click("GenderButton");
    EXPECT_EQ(prefs().getInt("Outfit"), 87);
    // An outfit outside the pair stays on when the gender changes.
    prefs().setInt("Outfit", 12);
    click("GenderButton");
    EXPECT_EQ(prefs().getInt("Outfit"), 12);
    EXPECT_EQ(prefs().getInt("Gender"), 2);
}

TEST_F(CharacterMenuTest, ColoursCycleFromOneAfterTheLastOrOutOfRange) {
    struct Case {
        const char *button, *key;
        int from, to;
    };
    // Three skins and ten hair colours, stored from 1. The last one wraps, so 3 gives 1 and 10
    // gives 1, and a stray 42 also starts again at 1.
    const Case cases[] = {
        {"ColorizeSkin", "SkinColor", 3, 1},  {"ColorizeSkin", "SkinColor", 2, 3},
        {"ColorizeHair", "HairColor", 10, 1}, {"ColorizeHair", "HairColor", 9, 10},
        {"ColorizeHair", "HairColor", 42, 1}, {"ColorizeSkin", "SkinColor", 0, 1}};
    open();
    click("AppearanceButton");
    for (const Case& c : cases) {
        prefs().setInt(c.key, c.from);
        click(std::string("Label/AppearanceLabel/") + c.button);
        EXPECT_EQ(prefs().getInt(c.key), c.to) << c.key << " from " << c.from;
        const bool skin = std::string(c.key) == "SkinColor";
        // One less than the stored number, as the lists count from 0.
        const auto& want = (skin ? cm().skinColor : cm().hairColor)[static_cast<size_t>(c.to - 1)];
        EXPECT_EQ(colourOf(part(skin ? "Model" : "Hair")), want.color);
        // Eyebrows have no colour key of their own here and must follow the hair.
        if (!skin) {
            EXPECT_EQ(colourOf(part("Eyebrows")), want.color);
        }
    }
}

TEST_F(CharacterMenuTest, RandomLooksStayWithinTheOwnedItems) {
    // Stored before the menu opens, so the loader finds these items when it lists what is owned.
    prefs().setInt("Outfit5", 1);
    prefs().setInt("Hat3", 1);
    prefs().setInt("Hair7", 1);
    open();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // A fixed seed makes each roll repeatable, and the messages name the seed that failed.
        engine().random().setSeed(seed);
        click("RandomButton");
        const int outfit = prefs().getInt("Outfit"), hat = prefs().getInt("Hat"),
                  hair = prefs().getInt("Hair"), gender = prefs().getInt("Gender");
        // Outfit 5 may go with either gender, but a starter outfit must match the gender rolled
        // with it.
        EXPECT_TRUE(outfit == 5 || (outfit == 87 && gender == 1) || (outfit == 88 && gender == 2))
            << "seed " << seed << ": outfit " << outfit << ", gender " << gender;
        EXPECT_TRUE(hat == 0 || hat == 3) << "seed " << seed;
        EXPECT_TRUE(hair == 52 || hair == 53 || hair == 54 || hair == 7) << "seed " << seed;
        EXPECT_GE(prefs().getInt("SkinColor"), 1);
        EXPECT_LE(prefs().getInt("SkinColor"), 3);
        EXPECT_GE(prefs().getInt("HairColor"), 1);
        EXPECT_LE(prefs().getInt("HairColor"), 10);
        EXPECT_EQ(meshOf(part("Model")), cm().outfits[static_cast<size_t>(outfit)]);
        EXPECT_EQ(meshOf(part("Hat")), cm().hats[static_cast<size_t>(hat)]);
        // The roll may also change the hair flags, so the expected mesh is worked out from the
        // keys as they now stand.
        EXPECT_EQ(meshOf(part("Hair")),
                  cm().hairMeshRule(hair, prefs().getInt("HatHair"), prefs().getInt("OutfitHair")));
    }
}

TEST_F(CharacterMenuTest, TheTurningDragHoldsTheLatchSoNoButtonOrBackKeyActs) {
    open();
    engine::Object& area = at("Label/CharacterRotate");
    PointerEvent e;
    e.position = {500.0f, 900.0f};
    send(area, PointerEvent::Down, e);
    EXPECT_TRUE(game::MenuButtons::isHovering);
    // The angle after the press and before the movement, so the change below is due to the drag
    // alone.
    const float before = model->transform().localEulerAngles().y;
    e.position.x += 40.0f;
    send(area, PointerEvent::Drag, e);
    EXPECT_NE(model->transform().localEulerAngles().y, before);
    // Refused while the drag holds the latch, so the gender stays at 1. The back key is ignored
    // for the same reason.
    click("GenderButton");
    EXPECT_EQ(prefs().getInt("Gender"), 1);
    engine().input().pressBack();
    frame();
    EXPECT_TRUE(menu->activeSelf());
    // Lifting the finger frees the latch; left set, it would block the menu's buttons from then
    // on.
    send(area, PointerEvent::Up, e);
    EXPECT_FALSE(game::MenuButtons::isHovering);
}

TEST_F(CharacterMenuTest, TheBackKeyLeavesAListThenClosesTheMenuFacingFront) {
    open();
    const int hat = firstEntry<game::HatsStats>(
        "HatsLabel", [](auto&) { return true; }, 1);
    click("HatsButton");
    // The hat is only previewed, not bought, so leaving the list has something to undo.
    pick("HatsLabel", hat);
    // Turned away from the front, which is 180 degrees, so the reset can be seen.
    model->transform().setLocalEulerAngles({0, 30, 0});
    engine().input().pressBack();
    frame();
    EXPECT_FALSE(at("Label/HatsLabel").activeSelf());
    EXPECT_FALSE(dialog("HatsLabel").activeSelf());
    EXPECT_TRUE(at("HatsButton").activeSelf());
    EXPECT_EQ(meshOf(part("Hat")), cm().hats[0]);
    EXPECT_NEAR(model->transform().localEulerAngles().y, 180.0f, 1e-3f);
    // The first press closed the list and its dialog and brought the row of buttons back; only
    // this second one closes the menu.
    engine().input().pressBack();
    frame();
    EXPECT_FALSE(menu->activeSelf());
}

}  // namespace
