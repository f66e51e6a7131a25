/*
 * Drives the menu by taps from the map list into a level and back. A test opens the menu with
 * chosen keys, opens a map by number, taps a tile to get the level panel and presses Play, which
 * shows the loading panel until the new scene is active. The choice of level, its goals and the
 * scroll position are kept in static members, which is how they outlast the change of scene.
 */
#include "game/dive/StatsLoader.h"
#include "game/menu/PlayButtons.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using menutest::MenuFixture;

class LevelLaunch : public MenuFixture {};

TEST_F(LevelLaunch, ANewPlayerReachesTheTutorialByTaps) {
    openMenu();
    openMap(1);
    tapTile("Garden", "Tutorial");
    EXPECT_TRUE(shown(panel("Garden")));
    tap(panel("Garden") + "/Play");
    EXPECT_TRUE(shown("Loading"));
    waitForLoad();
    EXPECT_EQ(engine().activeSceneName(), "Tutorial");
    // Set when the tile was tapped and still there after the load; the tutorial has a single goal.
    ASSERT_TRUE(game::PlayButtons::stars.has_value());
    EXPECT_EQ(game::PlayButtons::stars->size(), 1u);
}

TEST_F(LevelLaunch, TheFirstLevelOpensOnceTheTutorialWasPlayed) {
    // The tutorial counts as level 0 of Garden, so its key is "Garden0".
    openMenu({{"Garden0", 1}});
    openMap(1);
    tapTile("Garden", "Garden01");
    tap(panel("Garden") + "/Play");
    waitForLoad();
    EXPECT_EQ(engine().activeSceneName(), "Garden01");
}

TEST_F(LevelLaunch, ALockedLevelCannotStartAndNothingIsWritten) {
    openMenu();
    // The whole store is compared before and after, so a write to any key would show.
    const auto before = prefs().toJson();
    openMap(1);
    tapTile("Garden", "Garden01");
    EXPECT_FALSE(at(panel("Garden") + "/Play").getComponent<engine::Image>()->raycastTarget);
    // A press on Play's label lands on Play's image, which takes no press now.
    tap(panel("Garden") + "/Play/Text");
    tap(panel("Garden") + "/Play");
    // Gives a wrongly started load time to show itself before the checks below.
    waitForLoad(60);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
    EXPECT_FALSE(shown("Loading"));
    EXPECT_EQ(prefs().toJson(), before);
}

TEST_F(LevelLaunch, PlayDoesNothingForASceneThatIsNotThere) {
    openMenu();
    openMap(1);
    tapTile("Garden", "Tutorial");
    // Replaced after the tile has opened a playable panel, so the name of the scene is the only
    // thing that can stop Play.
    game::PlayButtons::loadScene = "Garden99";
    tap(panel("Garden") + "/Play");
    waitForLoad(60);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
    EXPECT_FALSE(shown("Loading"));
}

TEST_F(LevelLaunch, DuringTheLoadTheBackKeyAndPlayDoNothing) {
    openMenu();
    openMap(1);
    tapTile("Garden", "Tutorial");
    tap(panel("Garden") + "/Play");
    // The rest of the test only means something while the load is still running.
    ASSERT_TRUE(shown("Loading"));
    back();
    EXPECT_TRUE(shown(panel("Garden")));
    // The loading panel covers the screen and takes the press.
    tap(panel("Garden") + "/Cancel");
    EXPECT_TRUE(shown(panel("Garden")));
    waitForLoad();
    EXPECT_EQ(engine().activeSceneName(), "Tutorial");
}

// The icon depends on the map's first tile: City's is locked at this player level, which gives the
// grey icon, while Garden starts with the tutorial, which is open.
TEST_F(LevelLaunch, CancelClosesThePanelAndSetsTheTitleIconByTheFirstTile) {
    openMenu();
    openMap(4);  // "Level" 0 is below City's 30: every tile locked
    tapTile("City", "City01");
    tap(panel("City") + "/Cancel");
    EXPECT_FALSE(shown(panel("City")));
    EXPECT_TRUE(shown(list("City") + "/ScrollRect"));
    EXPECT_TRUE(shown(list("City") + "/Flips"));
    EXPECT_EQ(sprite(list("City") + "/Title/LabelIcon/Icon"), "cityIconGray");

    // Returns to the map list, from which openMap() can pick another map.
    tap("MapMenu/BackButton");
    openMap(1);
    tapTile("Garden", "Tutorial");
    tap(panel("Garden") + "/Cancel");
    EXPECT_EQ(sprite(list("Garden") + "/Title/LabelIcon/Icon"), "gardenIcon");
}

TEST_F(LevelLaunch, TheMenuComesBackOnTheLastMapAtItsScrollPositions) {
    // These two keys open "Garden06", which the last steps need for a green Play button.
    openMenu({{"Garden5", 1}, {"GardenStars", 6}});
    openMap(1);
    tapTile("Garden", "Garden06");
    // Copied before the reload for the comparison below. It has to be above 0, or a list that was
    // simply left at the top would pass as well.
    const float mapY = game::StatsLoader::mapY;
    EXPECT_GT(mapY, 0.0f);
    EXPECT_EQ(game::StatsLoader::mapOpen, "Garden");
    load("Menu");  // as Cancel in a level does
    EXPECT_TRUE(shown(list("Garden")));
    // The menu goes straight to the map's level list, skipping the list of maps.
    EXPECT_FALSE(shown("MapMenu/Label/MapLabel"));
    EXPECT_EQ(at(list("Garden") + "/ScrollRect/Content")
                  .getComponent<engine::RectTransform>()
                  ->anchoredPosition.y,
              mapY);
    EXPECT_EQ(sprite("MapMenu/BackButton"), "back");
    // The restored list must also work, so the test goes on to start a level from it.
    tapTile("Garden", "Garden06");
    ASSERT_TRUE(shown(panel("Garden")));
    ASSERT_EQ(sprite(panel("Garden") + "/Play"), "playGreen");
    tap(panel("Garden") + "/Play");
    waitForLoad();
    EXPECT_EQ(engine().activeSceneName(), "Garden06");
}

}  // namespace
