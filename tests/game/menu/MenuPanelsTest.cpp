/*
 * Walks through the menu's panels as a player would and checks the back steps, the held-button
 * latch, the settings switches, the language picker, the level badge and the graphics question.
 * Taps and presses go through the fixture, and the outcome is read from the stored keys, the
 * visible objects and, for music, the audio mixer. MenuButtons::isHovering is static state shared
 * by the buttons: while it is set, further presses are refused and the back key waits, so a test
 * that sets it by hand must clear it again.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Browser.h"
#include "engine/platform/SystemInfo.h"
#include "game/menu/LevelButton.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using game::MenuButtons;
using menutest::MenuFixture;

class MenuPanels : public MenuFixture {};

// One back step closes one layer: panel, list, map list, then the whole map menu. The button's
// sprite tells which is next, "back" while a list is open and "close" on the map list.
TEST_F(MenuPanels, TheBackStepsOfTheMapMenu) {
    openMenu({{"Level", 30}});
    openMap(4);
    tapTile("City", "City01");
    ASSERT_TRUE(shown(panel("City")));
    back();  // panel to list
    EXPECT_FALSE(shown(panel("City")));
    EXPECT_TRUE(shown(list("City") + "/ScrollRect"));
    // The title has to lose the level number it gained when the tile was tapped.
    EXPECT_EQ(text(list("City") + "/Title/Subtitle/Text"), "CITY");
    EXPECT_EQ(sprite("MapMenu/BackButton"), "back");
    back();  // list to map list
    EXPECT_FALSE(shown(list("City")));
    EXPECT_TRUE(shown("MapMenu/Label/MapLabel"));
    EXPECT_EQ(sprite("MapMenu/BackButton"), "close");
    back();  // closes the map menu
    EXPECT_FALSE(shown("MapMenu"));
    // The back button takes the same steps by its face.
    openMap(2);
    tap("MapMenu/BackButton");
    EXPECT_TRUE(shown("MapMenu/Label/MapLabel"));
    tap("MapMenu/BackButton");
    EXPECT_FALSE(shown("MapMenu"));
}

TEST_F(MenuPanels, APressSlidOffAButtonDoesNothingAndTheBackKeyWaitsForIt) {
    openMenu();
    const glm::vec3 rest = at("SettingsButton").transform().localScale();
    press("SettingsButton");
    // The press takes the latch and shrinks the button to 95 percent; sliding off has to undo both
    // before the finger is lifted.
    EXPECT_TRUE(MenuButtons::isHovering);
    EXPECT_EQ(at("SettingsButton").transform().localScale(), rest * 0.95f);
    engine().input().pointerMove(centreOf("Title"));
    frame();
    EXPECT_FALSE(MenuButtons::isHovering);
    EXPECT_EQ(at("SettingsButton").transform().localScale(), rest);
    release("Title");
    EXPECT_FALSE(shown("Settings"));

    tap("MapButton");
    press("MapMenu/BackButton");
    back();
    EXPECT_TRUE(shown("MapMenu"));  // the key waits while a button is held
    // Sliding off frees the latch without triggering the button, so the menu is still open and the
    // next back key closes it.
    engine().input().pointerMove(centreOf("MapMenu/Label/MapLabel/Title"));
    frame();
    release("MapMenu/Label/MapLabel/Title");
    EXPECT_TRUE(shown("MapMenu"));
    back();
    EXPECT_FALSE(shown("MapMenu"));
}

TEST_F(MenuPanels, AFormPButtonLeftBeforeItsFirstPressKeepsItsSize) {
    openMenu();
    tap("SettingsButton");
    const std::string row = "Settings/Label/Banner/Music";
    const glm::vec3 rest = at(row + "/Switch").transform().localScale();
    // Leave events reach a button whose press the latch refused.
    MenuButtons::isHovering = true;
    press(row);
    engine().input().pointerMove(centreOf("Settings/Label/Title"));
    frame();
    engine().input().pointerUp(centreOf("Settings/Label/Title"));
    frame();
    // The flag is static and would otherwise outlive this test's menu.
    MenuButtons::isHovering = false;
    EXPECT_EQ(at(row + "/Switch").transform().localScale(), rest);
}

TEST_F(MenuPanels, PanelsWhoseOwnersHaveNotComeDoNothing) {
    openMenu();
    for (const char* panelName : {"CharacterMenu", "QuestMenu", "ChestMenu"}) {
        // Where the panel exists, its button has something to open and this check does not apply.
        if (engine().find("Canvas/" + std::string(panelName))) continue;  // that panel has come
        SCOPED_TRACE(panelName);
        // Swaps the ending "Menu" for "Button", so "QuestMenu" gives "QuestButton".
        const std::string button =
            std::string(panelName).substr(0, std::string(panelName).size() - 4) + "Button";
        tap(button);
        // A latch left on by a button without a panel would block later presses; the tap on
        // SettingsButton after the loop confirms that they still work.
        EXPECT_FALSE(MenuButtons::isHovering);
        EXPECT_TRUE(sounds().empty());
    }
    tap("SettingsButton");
    EXPECT_TRUE(shown("Settings"));
}

// Any value but 0 counts as on, so a tap turns 7 into 0 and only 0 into 1. The row name serves
// both as the stored key and as the object's name.
TEST_F(MenuPanels, EachSwitchFromEachStartingValue) {
    struct Case {
        const char* row;
        int before;
        int after;
    };
    const Case cases[] = {
        {"Graphics", 1, 0},   {"Graphics", 0, 1},     {"Graphics", 7, 0},     {"Music", 1, 0},
        {"Music", 0, 1},      {"Sounds", 7, 0},       {"Sounds", 0, 1},       {"Arrow Help", 0, 1},
        {"Arrow Help", 1, 0}, {"Notification", 1, 0}, {"Notification", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.before));
        restart();
        openMenu({{c.row, c.before}});
        tap("SettingsButton");
        const std::string row = "Settings/Label/Banner/" + std::string(c.row);
        EXPECT_EQ(shown(row + "/Switch/On"), c.before != 0);
        tap(row);
        EXPECT_EQ(prefs().getInt(c.row), c.after);
        EXPECT_EQ(shown(row + "/Switch/On"), c.after != 0);
        EXPECT_EQ(shown(row + "/Switch/Off"), c.after == 0);
        if (std::string(c.row) == "Music") {
            // Music also reaches the mixer at once: 0 decibels leaves the volume unchanged, and
            // off uses the mixer's silent level.
            EXPECT_EQ(engine::AudioSystem::current()->mixer().getFloat("Music"),
                      c.after ? 0.0f : engine::AudioMixer::silentDecibels);
        }
    }
}

TEST_F(MenuPanels, ThePagesOpenTheirAddressesFromData) {
    std::vector<std::string> opened;
    // Catches the addresses in a list, so no real browser opens.
    auto previous = engine::Browser::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    openMenu();
    tap("SettingsButton");
    tap("Settings/Label/Banner/PrivacyPolicy");
    tap("Settings/Label/Banner/TermsAndConditions");
    // Restored before the assertion, because a failing ASSERT leaves the test at once and the
    // opener would keep a reference to the destroyed list.
    engine::Browser::setOpener(previous);
    ASSERT_EQ(opened.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(opened[0], opened[1]);
}

// The arrays run in parallel, and the position in them is the value stored under Language.
TEST_F(MenuPanels, EveryLanguageChoiceWritesItsIndexAndRedrawsTheOpenTexts) {
    const char* buttons[] = {"English", "Portuguese", "Spanish", "Italian", "French", "German"};
    const char* levelWords[] = {"LEVEL 20",   "NÍVEL 20",  "NIVEL 20",
                                "LIVELLO 20", "NIVEAU 20", "LEVEL 20"};
    const char* settings[] = {"SETTINGS",     "CONFIGURAÇÕES", "AJUSTES",
                              "IMPOSTAZIONI", "PARAMÈTRES",    "EINSTELLUNGEN"};
    const char* flags[] = {"engFlag", "portFlag", "spanFlag", "italFlag", "frenchFlag", "gerFlag"};
    openMenu({{"Level", 20}});
    tap("SettingsButton");
    tap("Settings/Label/Banner/Language");
    ASSERT_TRUE(shown("Settings/LanguageChange"));
    // Runs from German down to English, so each choice has to replace the texts of the language
    // chosen before it.
    for (int i = 5; i >= 0; --i) {
        SCOPED_TRACE(buttons[i]);
        tap("Settings/LanguageChange/" + std::string(buttons[i]));
        EXPECT_EQ(prefs().getInt("Language"), i);
        EXPECT_EQ(text("Level/Text"), levelWords[i]);
        EXPECT_EQ(text("Settings/Label/Title"), settings[i]);
        EXPECT_EQ(sprite("Settings/Label/Banner/Language/Switch"), flags[i]);
        // Exactly one button of the picker is marked as on.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(sprite("Settings/LanguageChange/" + std::string(buttons[j])),
                      j == i ? "languageOn" : "languageOff");
    }
    back();  // the picker first
    EXPECT_TRUE(shown("Settings"));
    EXPECT_FALSE(shown("Settings/LanguageChange"));
    back();
    EXPECT_FALSE(shown("Settings"));
}

// Here the language is chosen before the map is opened, so texts drawn later must follow it too.
// At level 3 the city is locked, which brings up the level reason in French.
TEST_F(MenuPanels, ACityTileSpeaksFrenchAfterThePickerChoice) {
    openMenu({{"Level", 3}});
    tap("SettingsButton");
    tap("Settings/Label/Banner/Language");
    tap("Settings/LanguageChange/French");
    back();
    back();
    openMap(4);
    EXPECT_EQ(text(list("City") + "/Title/Subtitle/Text"), "VILLE");
    tapTile("City", "City02");
    EXPECT_EQ(text(panel("City") + "/Play/Level/Text"), "NIVEAU 30");
    EXPECT_EQ(text(list("City") + "/Title/Subtitle/Text"), "VILLE 02");
    EXPECT_EQ(text(panel("City") + "/Stars/Star1/Text"), "Entrée meilleure que 8");
}

TEST_F(MenuPanels, TheBadgeTogglesBetweenLevelAndProgress) {
    openMenu({{"Level", 20}, {"Language", 1}});
    // The bar is a fraction of 200 steps, so 0.185 reads as 37/200.
    prefs().setFloat("LevelLength", 0.185f);
    EXPECT_EQ(text("Level/Text"), "NÍVEL 20");
    tap("Level/Button");
    EXPECT_EQ(text("Level/Text"), "37/200");
    // A language change leaves the progress view.
    tap("SettingsButton");
    tap("Settings/Label/Banner/Language");
    tap("Settings/LanguageChange/German");
    EXPECT_EQ(text("Level/Text"), "37/200");
    back();
    back();
    // The second tap returns to the level view, now in the language chosen meanwhile.
    tap("Level/Button");
    EXPECT_EQ(text("Level/Text"), "LEVEL 20");
    EXPECT_EQ(text("Version"), "ver " + engine::SystemInfo::appVersion());
}

TEST(LevelBadge, TheProgressViewRoundsUpAndHoldsItsRange) {
    float bar = 0.0f;
    // Nineteen steps of 0.005 should make 0.095, or 19 of 200, but the float sum ends slightly
    // above that and rounding up gives 20.
    for (int i = 0; i < 19; ++i) bar += 0.005f;
    EXPECT_EQ(game::LevelButton::progressText(bar), "20/200");
    EXPECT_EQ(game::LevelButton::progressText(0.0f), "0/200");
    EXPECT_EQ(game::LevelButton::progressText(1.0f), "200/200");
    // NaN fails every ordered comparison, so it needs an answer of its own, and 1e30 is far beyond
    // the range of int. Both still give a text within 0 to 200.
    EXPECT_EQ(game::LevelButton::progressText(std::nanf("")), "0/200");
    EXPECT_EQ(game::LevelButton::progressText(1e30f), "200/200");
    EXPECT_EQ(game::LevelButton::progressText(-3.0f), "0/200");
}

TEST_F(MenuPanels, TheGraphicsQuestionUntilItIsAnswered) {
    // Passing false leaves the GraphicsQuestion key unwritten, which is what brings the question
    // up.
    openMenu({{"Graphics", 1}, {"Arrow Help", 0}}, false);
    EXPECT_TRUE(shown("GraphicsQuestion/Label"));
    // The fade stays in place while the question waits for its answer.
    EXPECT_TRUE(shown("Fade"));
    EXPECT_TRUE(shown("Scenery/High"));
    tap("GraphicsQuestion/Label/Graphics");
    EXPECT_EQ(prefs().getInt("Graphics"), 0);
    EXPECT_TRUE(shown("Scenery/Low"));  // at once, unlike the settings' switch
    tap("GraphicsQuestion/Label/Arrow Help");
    EXPECT_EQ(prefs().getInt("Arrow Help"), 1);
    tap("GraphicsQuestion/Label/Continue");
    EXPECT_EQ(prefs().getInt("GraphicsQuestion"), 1);
    EXPECT_FALSE(shown("GraphicsQuestion"));
    EXPECT_TRUE(engine().find("PoolSound")->activeSelf());
    // Gives the fade time to finish, after which its object is gone and not merely hidden.
    frames(40);
    EXPECT_EQ(engine().find("Canvas/Fade"), nullptr);

    // Loads the scene again on the same store, so the saved answer and the low graphics choice
    // both have to carry over.
    load("Menu");  // answered: no question, the fade starts at once
    EXPECT_FALSE(shown("GraphicsQuestion"));
    EXPECT_TRUE(shown("Scenery/Low"));
    frames(40);
    EXPECT_EQ(engine().find("Canvas/Fade"), nullptr);
}

}  // namespace
