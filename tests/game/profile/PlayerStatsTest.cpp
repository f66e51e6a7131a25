/*
 * Drives the upgrade panel through real touches in the loaded menu and checks the labels, the
 * stored levels and the coins left. A test writes its stored values, calls open to load the scene
 * and show the panel, then presses Add to raise the purchase dialog and Buy to pay. Paths are
 * relative to the panel, so open must run before at, text or a click. The last test needs no scene
 * and calls the number formatting directly.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/PlayerStats.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

// The statistics panel of the character menu in the real "Menu" scene, pressed like a finger.
class PlayerStatsTest : public profiletest::ProfileFixture {
  protected:
    // Loads the scene afresh on each call, so a test may loop over stored values. The panel
    // pointer is renewed here, and a pointer or reference taken from the earlier scene must not be
    // kept.
    void open() {
        prefs().setInt("GraphicsQuestion", 1);  // its popup would take the touches
        load("Menu");
        panel = find("Canvas/CharacterMenu/Label/Character/Label");
        ASSERT_NE(panel, nullptr);
        // The character menu has to be active, with a frame run after it, before its labels are
        // read or pressed.
        find("Canvas/CharacterMenu")->setActive(true);
        frame();
    }
    engine::Object& at(const std::string& path) override {
        engine::Object* o = panel->find(path);
        // A wrong path throws with its name, which fails the test instead of dereferencing null.
        if (!o) throw std::runtime_error("no " + path + " in the statistics panel");
        return *o;
    }
    std::string text(const std::string& path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    const std::string place = "BuyStatistics/Placeholder/";
    engine::Object* panel = nullptr;
};

// The first-start values leave the jump level at 1, so the dialog offers level 2.
TEST_F(PlayerStatsTest, LevelOneCostsTwentyFiveAndOneCoinShortBuysNothing) {
    prefs().setInt("Coins", 24);
    open();
    EXPECT_EQ(text("Jump/Scale/Number"), "1/12");
    click("Jump/Add");
    ASSERT_TRUE(at("BuyStatistics").activeSelf());
    EXPECT_EQ(text(place + "Coins"), "25");
    EXPECT_EQ(text(place + "Scale/Number"), "2/12");
    click(place + "Buy");
    EXPECT_EQ(prefs().getInt("JumpPower"), 1);
    EXPECT_EQ(prefs().getInt("Coins"), 24);
    // The refused purchase left the dialog open, so Buy can be pressed again without a new Add.
    prefs().setInt("Coins", 25);
    click(place + "Buy");
    EXPECT_EQ(prefs().getInt("JumpPower"), 2);
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_FALSE(at("BuyStatistics").activeSelf());
    EXPECT_EQ(text("Jump/Scale/Number"), "2/12");
}

TEST_F(PlayerStatsTest, LevelElevenBecomesTwelveWithTheTickAndTwelveBuysNothing) {
    prefs().setInt("RotationSpeed", 11);
    prefs().setInt("Coins", 1000);
    open();
    click("Rotation/Add");
    // The price is 25 times the current level: 25 at level 1, 11 x 25 = 275 here, which leaves 725
    // of the 1000 coins.
    EXPECT_EQ(text(place + "Coins"), "275");
    click(place + "Buy");
    EXPECT_EQ(prefs().getInt("RotationSpeed"), 12);
    EXPECT_EQ(prefs().getInt("Coins"), 725);
    auto& add = *at("Rotation/Add").getComponent<engine::Image>();
    EXPECT_EQ(add.sprite, "check");
    // At the top level the button turns into a tick that takes no touches, so no dialog can be
    // opened from it.
    EXPECT_FALSE(add.raycastTarget);
    EXPECT_EQ(text("Rotation/Scale/Number"), "12/12");
}

// The level the dive reads: a stored value outside 1 to 12 is level 1 here too.
TEST_F(PlayerStatsTest, AStoredLevelOutsideOneToTwelveShowsAndSellsAsLevelOne) {
    // 0 and 13 sit just outside the range. Buying stores 2, not the stored value plus one: 1000
    // becomes 2, for level one's 25 coins.
    for (int stored : {0, -4, 13, 15, 1000}) {
        SCOPED_TRACE(stored);
        prefs().setInt("GripSpeed", stored);
        prefs().setInt("Coins", 25);
        open();
        EXPECT_EQ(text("Grip/Scale/Number"), "1/12");
        EXPECT_TRUE(at("Grip/Add").getComponent<engine::Image>()->raycastTarget);
        click("Grip/Add");
        EXPECT_EQ(text(place + "Coins"), "25");
        EXPECT_EQ(text(place + "Scale/Number"), "2/12");
        click(place + "Buy");
        EXPECT_EQ(prefs().getInt("GripSpeed"), 2);
        EXPECT_EQ(prefs().getInt("Coins"), 0);
    }
}

TEST_F(PlayerStatsTest, TotalsAndTheQuestionInTheLanguage) {
    prefs().setFloat("Flips", 1234.5f);
    prefs().setInt("Highscore", 12345);
    prefs().setInt("Stars", 999);
    prefs().setInt("Language", 2);
    prefs().setInt("JumpPower", 4);
    open();
    // The dot groups thousands, and the half is dropped from 1000 up. The high score keeps two
    // decimals, so 12345 loses its last digit: 12.34K.
    EXPECT_EQ(text("Flips/Text"), "1.234");
    EXPECT_EQ(text("Flips/Text/Text"), "1.234");
    EXPECT_EQ(text("Highscore/Text"), "12.34K");
    EXPECT_EQ(text("Stars/Text"), "999");
    click("Jump/Add");
    EXPECT_EQ(text(place + "Subtitle"), "¿Actualizar al nivel 5?");
}

TEST_F(PlayerStatsTest, TheStatLabelsAndTheDialogTitleSpeakEachLanguage) {
    const char* rows[] = {"Jump", "Rotation", "Grip"};
    // Rows follow the stored language number: English, Portuguese, Spanish, Italian, French,
    // German. Columns follow the rows array, so column 2 is also the title expected after pressing
    // Grip.
    const char* labels[][3] = {{"JUMP", "ROTATION", "GRIP"},    {"SALTO", "ROTAÇÃO", "PEGADA"},
                               {"SALTO", "ROTACIÓN", "AGARRE"}, {"SALTO", "ROTAZIONE", "PRESA"},
                               {"SAUT", "ROTATION", "PRISE"},   {"SPRUNG", "DREHUNG", "GRIFF"}};
    for (int lang = 0; lang < 6; ++lang) {
        SCOPED_TRACE(lang);
        prefs().setInt("Language", lang);
        open();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(text(std::string(rows[r]) + "/Text"), labels[lang][r]);
        click("Grip/Add");
        EXPECT_EQ(text(place + "Title"), labels[lang][2]);
    }
}

TEST(PlayerStatsText, FlipsBelowAThousandKeepTheirHalf) {
    EXPECT_EQ(game::PlayerStats::convertNumb(12.5f), "12.5");
    EXPECT_EQ(game::PlayerStats::convertNumb(12.0f), "12");
    EXPECT_EQ(game::PlayerStats::convertNumb(1234.5f), "1.234");
    // Past int's range the text stops at the top; NaN is no number.
    EXPECT_EQ(game::PlayerStats::convertNumb(3e9f), "1B");
    // As a float this literal rounds up to 2147483648, one past int's maximum, so it must take the
    // same capped path as 3e9.
    EXPECT_EQ(game::PlayerStats::convertNumb(2147483647.0f), "1B");
    // Converting NaN to int is undefined in C++, so it needs an answer of its own.
    EXPECT_EQ(game::PlayerStats::convertNumb(std::numeric_limits<float>::quiet_NaN()), "0");
}

}  // namespace
