/*
 * Drives the level lists of the real menu scene and checks which tiles open, what they show and
 * what the play panel says about a locked level. A test writes progress keys to the store, loads
 * the menu with openMenu(), opens a map and then reads sprites, texts and colours by object path.
 * The order matters, because tiles and headers are drawn from the keys present when the menu or
 * map opens. Tests that need a second starting state call restart() before loading the menu again.
 */
#include "game/dive/StatsLoader.h"
#include "game/menu/LevelLists.h"
#include "game/menu/PlayButtons.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using menutest::MenuFixture;

class LevelList : public MenuFixture {
  protected:
    // Asks the game's own rule about the tile object, apart from what the tile displays, so a test
    // can compare the two.
    bool open(const std::string& map, const std::string& scene) {
        return game::tileOpen(at(tile(map, scene)));
    }
    // Read from the loaded scene, so tests that use it follow a change in the star minimums.
    int starMin(const std::string& map, const std::string& scene) {
        return at(tile(map, scene)).getComponent<game::LevelStats>()->starMin;
    }
    // The button's children Level and Star carry the reason why a level is locked.
    std::string play(const std::string& map) { return panel(map) + "/Play"; }
};

// A level looks at the key of the one before it, written without a leading zero: Garden04 needs
// Garden3 to be 1 and GardenStars to be at least 3. The cases sit on both sides of such limits, 2
// and 3 stars or player levels 9 and 10.
TEST_F(LevelList, TheUnlockRuleAtItsEdges) {
    struct Case {
        const char* name;
        std::map<std::string, int> keys;
        int map;
        const char* scene;
        bool open;
    };
    const Case cases[] = {
        {"the tutorial is always open", {}, 1, "Tutorial", true},
        {"level 1 waits for the tutorial", {}, 1, "Garden01", false},
        {"level 1 after the tutorial", {{"Garden0", 1}}, 1, "Garden01", true},
        {"the previous level's key must be exactly 1", {{"Garden0", 2}}, 1, "Garden01", false},
        {"stars one short of the minimum",
         {{"Garden3", 1}, {"GardenStars", 2}},
         1,
         "Garden04",
         false},
        {"stars at the minimum", {{"Garden3", 1}, {"GardenStars", 3}}, 1, "Garden04", true},
        {"Garden ignores the player level", {{"Garden0", 1}, {"Level", 0}}, 1, "Garden01", true},
        {"Harbour at player level 9", {{"Level", 9}}, 2, "Harbour01", false},
        {"Harbour at player level 10", {{"Level", 10}}, 2, "Harbour01", true},
        {"a later Harbour level needs the one before", {{"Level", 10}}, 2, "Harbour02", false},
        {"Ice below its level whatever else",
         {{"Level", 49}, {"Ice1", 1}, {"IceStars", 99}},
         6,
         "Ice02",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over so that a key from one case, such as Garden0 at 2, does not decide the next.
        restart();
        openMenu(c.keys);
        openMap(c.map);
        // Cuts the two digits off the scene name, so "Harbour02" gives "Harbour". The tutorial has
        // no digits and belongs to Garden; it is told apart by its first letter, which works as
        // long as no other map in the table begins with T.
        const std::string map(
            c.scene[0] == 'T' ? "Garden"
                              : std::string(c.scene).substr(0, std::string(c.scene).size() - 2));
        EXPECT_EQ(open(map, c.scene), c.open);
        // The star row of a tile is visible exactly when the level is open.
        EXPECT_EQ(shown(tile(map, c.scene) + "/Stars"), c.open);
    }
}

// Walks the tiles in list order. The variable before holds the stars offered by the tiles already
// passed, so a minimum above it could not be met even by a player who had earned them all.
TEST_F(LevelList, StarMinimumsStartAtZeroNeverFallAndNeverAskTooMuch) {
    openMenu();
    for (const char* map : {"Garden", "Harbour", "Cliffs", "City", "Western", "Ice"}) {
        SCOPED_TRACE(map);
        engine::Object& content = at(list(map) + "/ScrollRect/Content");
        int before = 0, last = 0;
        for (size_t t = 0; t < content.childCount(); ++t) {
            engine::Object& tileObj = *content.child(t);
            const int min = tileObj.getComponent<game::LevelStats>()->starMin;
            if (t == 0) {
                EXPECT_EQ(min, 0);
            }
            EXPECT_GE(min, last) << tileObj.name();
            EXPECT_LE(min, before) << tileObj.name();
            last = min;
            // Added after the checks, since a level's own stars cannot help to open it.
            before += static_cast<int>(tileObj.find("Stars")->childCount());
        }
        // The name is wrapped in std::string because comparing two char pointers would compare
        // addresses. With 32 tiles, 160 stars come to five a tile on average.
        EXPECT_EQ(before, std::string(map) == "Garden" ? 135 : 160);
        EXPECT_EQ(content.childCount(), 32u);
    }
}

TEST_F(LevelList, OpenTilesShowTheirStarsAndTheHeaderTheMapTotals) {
    openMenu({{"Garden0", 1},
              {"Garden1", 1},
              {"Garden1Star1", 1},
              {"Garden0Star0", 7},
              {"GardenStars", 3},
              {"Garden2Highscore", 1234},
              {"Garden30Highscore", 900}});
    // Written after the menu has loaded, so the header has to read it when the map opens.
    prefs().setFloat("GardenFlips", 12.5f);
    openMap(1);
    EXPECT_EQ(sprite(tile("Garden", "Garden01") + "/Stars/Star1"), "star");
    EXPECT_EQ(sprite(tile("Garden", "Garden01") + "/Stars/Star0"), "star2");
    // Only a key of exactly 1 counts in the list.
    EXPECT_EQ(sprite(tile("Garden", "Tutorial") + "/Stars/Star0"), "star2");
    // The total comes from the single star keys, not from GardenStars, which is 3 here.
    // Garden1Star1 counts and Garden0Star0, at 7, does not.
    EXPECT_EQ(text(list("Garden") + "/Stars/Text"), "1/135");
    // A locked level's best score counts as well.
    EXPECT_EQ(text(list("Garden") + "/Highscore/Text"), "1.234");
    EXPECT_EQ(text(list("Garden") + "/Flips/Text"), "12.5");
    EXPECT_EQ(text(list("Garden") + "/Entry/Text"), "0");
    // Garden2 is not set, so Garden03 is locked and drawn at alpha 100.
    EXPECT_EQ(colour(tile("Garden", "Garden03")), (engine::Color32{255, 255, 255, 100}));
    EXPECT_EQ(colour(tile("Garden", "Garden03") + "/Black/Black"), (engine::Color32{0, 0, 0, 100}));
}

TEST_F(LevelList, TheMapListGreysTheMapsAboveThePlayerLevel) {
    openMenu({{"Level", 20}});
    tap("MapButton");
    const std::string content = "MapMenu/Label/MapLabel/ScrollRect/Content/";
    EXPECT_EQ(colour(content + "Map (1)").a, 255);
    EXPECT_EQ(colour(content + "Map (3)").a, 255);
    EXPECT_EQ(sprite(content + "Map (3)/Icon/Icon"), "cliffsIcon");
    EXPECT_EQ(colour(content + "Map (4)").a, 100);
    EXPECT_EQ(sprite(content + "Map (4)/Icon/Icon"), "cityIconGray");
    // The first map is never redrawn, so it is built with the pill an open map is given.
    EXPECT_EQ(colour(content + "Map (3)/Black/Black"), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(colour(content + "Map (1)/Black/Black"), colour(content + "Map (3)/Black/Black"));
    EXPECT_EQ(colour(content + "Map (4)/Black/Black"), (engine::Color32{0, 0, 0, 100}));
    // A map above the player level still opens its list, which then shows the level reached and
    // the level needed.
    tap(content + "Map (4)");
    EXPECT_TRUE(shown(list("City")));
    EXPECT_FALSE(shown("MapMenu/Label/MapLabel"));
    EXPECT_EQ(text(list("City") + "/Title/MinLevel/Text"), "20/30");
    EXPECT_EQ(sprite(list("City") + "/Title/LabelIcon/Icon"), "cityIconGray");
    EXPECT_EQ(sprite("MapMenu/BackButton"), "back");
    back();
    tap(content + "Map (3)");
    EXPECT_FALSE(shown(list("Cliffs") + "/Title/MinLevel"));
}

// Several conditions can fail at once, but the panel gives one reason. The first visit lacks both
// level and stars and names the level, the second lacks only stars, and the third has level and
// stars but not the key City11.
TEST_F(LevelList, ALockedTileTellsWhyFirstTheLevelThenTheStarsThenThePreviousLevel) {
    openMenu({{"Level", 3}, {"Language", 4}, {"City11", 1}, {"CityStars", 17}});
    openMap(4);
    tapTile("City", "City12");
    EXPECT_EQ(sprite(play("City")), "playGray");
    // A grey button takes no taps either.
    EXPECT_FALSE(at(play("City")).getComponent<engine::Image>()->raycastTarget);
    EXPECT_TRUE(shown(play("City") + "/Level"));
    EXPECT_FALSE(shown(play("City") + "/Star"));
    EXPECT_EQ(text(play("City") + "/Level/Text"), "NIVEAU 30");

    restart();
    openMenu({{"Level", 30}, {"City11", 1}, {"CityStars", 17}});
    openMap(4);
    // Keeps this visit about the stars: were the minimum 17 or lower, the tile would be open and
    // the checks below would fail for the wrong reason.
    ASSERT_GT(starMin("City", "City12"), 17);
    tapTile("City", "City12");
    EXPECT_FALSE(shown(play("City") + "/Level"));
    EXPECT_TRUE(shown(play("City") + "/Star"));
    EXPECT_TRUE(at(play("City") + "/Star").getComponent<engine::Image>()->enabled());
    EXPECT_EQ(text(play("City") + "/Star/Text"), "17/" + std::to_string(starMin("City", "City12")));

    restart();
    openMenu({{"Level", 30}, {"CityStars", 99}});
    openMap(4);
    tapTile("City", "City12");
    // The same Star object carries this third reason, with its image switched off so that only the
    // text remains.
    EXPECT_FALSE(at(play("City") + "/Star").getComponent<engine::Image>()->enabled());
    EXPECT_EQ(text(play("City") + "/Star/Text"), "Play the level before");
}

TEST_F(LevelList, ThePanelShowsTheGoalsEarnedStarsAndBestScore) {
    // Garden03 has two goals, Garden04 three.
    openMenu({{"Garden3", 1}, {"GardenStars", 3}, {"Garden4Star2", 5}, {"Garden4Highscore", 4321}});
    openMap(1);
    tapTile("Garden", "Garden04");
    const std::string p = panel("Garden");
    // The panel has five star rows and shows as many as the level has goals.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(shown(p + "/Stars/Star" + std::to_string(j)), j < 3);
    EXPECT_EQ(text(p + "/Stars/Star0/Text"), "Flips: 2");
    EXPECT_EQ(text(p + "/Stars/Star1/Text"), "Crash into an obstacle");
    EXPECT_EQ(text(p + "/Stars/Star2/Text"), "Entry better than 6");
    EXPECT_EQ(sprite(p + "/Stars/Star2/Star"), "star");  // any value but 0 is earned here
    EXPECT_EQ(sprite(p + "/Stars/Star0/Star"), "star2");
    // Returns the whole position, so the checks below cover x as well as y.
    auto y = [&](const std::string& path) {
        return at(path).getComponent<engine::RectTransform>()->anchoredPosition;
    };
    EXPECT_EQ(y(p + "/Play"), glm::vec2(0.0f, -1504.0f));
    EXPECT_EQ(y(p + "/Cancel"), glm::vec2(0.0f, -1714.0f));
    // With a level chosen, the header changes from the map's totals to those of the level: one of
    // three stars, from Garden4Star2.
    EXPECT_EQ(text(list("Garden") + "/Stars/Text"), "1/3");
    EXPECT_EQ(text(list("Garden") + "/Highscore/Text"), "4.321");
    EXPECT_FALSE(shown(list("Garden") + "/Flips"));
    EXPECT_EQ(text(list("Garden") + "/Title/Subtitle/Text"), "GARDEN 04");
    // Stops here if the optional is empty, since the next line reads through it.
    ASSERT_TRUE(game::PlayButtons::stars.has_value());
    EXPECT_EQ(game::PlayButtons::stars->size(), 3u);
}

TEST_F(LevelList, TheTutorialTileShowsItsOwnTitleAndNoBestScore) {
    openMenu({{"Language", 2}});
    openMap(1);
    tapTile("Garden", "Tutorial");
    EXPECT_EQ(text(list("Garden") + "/Title/Subtitle/Text"), "TUTORIAL");
    EXPECT_FALSE(shown(list("Garden") + "/Highscore"));
    EXPECT_EQ(text(panel("Garden") + "/Stars/Star0/Text"), "Termina el tutorial");
    EXPECT_EQ(game::StatsLoader::mapOpen, "Garden");
}

TEST_F(LevelList, ALevelThatOpensDuringTheVisitBecomesPlayable) {
    openMenu({{"Level", 9}});
    openMap(2);
    tapTile("Harbour", "Harbour01");
    ASSERT_TRUE(shown(play("Harbour") + "/Level"));
    tap(panel("Harbour") + "/Cancel");
    prefs().setInt("Level", 10);  // a gift step in the menu
    // Redraws the list by hand after the key has changed, without loading the menu again.
    at(list("Harbour")).getComponent<game::LevelListLoader>()->draw();
    EXPECT_TRUE(open("Harbour", "Harbour01"));
    tapTile("Harbour", "Harbour01");
    EXPECT_EQ(sprite(play("Harbour")), "playGreen");
    // The panel was last filled for a locked level, so the old reason has to be cleared.
    EXPECT_FALSE(shown(play("Harbour") + "/Level"));
}

// Language 9 lies outside the indexes 0 to 5 that the picker writes, and the title still comes out
// in English. Clicking three times would expose a title built by adding to the previous one.
TEST_F(LevelList, TheTitleIsSetAfreshAtEveryClickWhateverTheLanguage) {
    openMenu({{"Language", 9}});
    openMap(1);
    for (int i = 0; i < 3; ++i) {
        tapTile("Garden", "Garden01");
        EXPECT_EQ(text(list("Garden") + "/Title/Subtitle/Text"), "GARDEN 01");
        tap(panel("Garden") + "/Cancel");
    }
}

}  // namespace
