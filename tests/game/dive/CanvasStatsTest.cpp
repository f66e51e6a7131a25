/*
 * Checks StatsLoader: how it shortens numbers, how points, coins and diamonds change the stored
 * balances and their display, and what it sets up when a canvas starts. The balances live in the
 * preferences, so tests write them there, act, and read back both the stored value and the drawn
 * one. Anything the set-up is meant to pick up has to be in place before build(). The map position
 * is static in StatsLoader and is set directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "game/common/MapWords.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/MapsButton.h"
#include "tests/game/dive/CanvasFixture.h"

namespace {

using game::StatsLoader;

class CanvasStats : public divetest::CanvasFixture {
  protected:
    StatsLoader& stats() { return *canvas->getComponent<StatsLoader>(); }
    float bar() { return prefs().getFloat("LevelLength"); }
    int level() { return prefs().getInt("Level"); }
};

// Larger numbers keep four digits and are cut, not rounded: 12345 gives "12.34K" and 99999 stays
// "99.99K" instead of reaching 100K. Negative numbers come out in full, and everything from
// 1000000000 up reads "1B".
TEST(ConvertNumb, CutsDigitsAtEveryRangeEdge) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {-12345, "-12345"},
        {1000, "1.000"},
        {1234, "1.234"},
        {9999, "9.999"},
        {10000, "10.00K"},
        {12345, "12.34K"},
        {99999, "99.99K"},
        {100000, "100.0K"},
        {123456, "123.4K"},
        {999999, "999.9K"},
        {1000000, "1.00M"},
        {1234567, "1.23M"},
        {9999999, "9.99M"},
        {12345678, "12.34M"},
        {123456789, "123.4M"},
        {999999999, "999.9M"},
        {1000000000, "1B"},
        {2147483647, "1B"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(StatsLoader::convertNumb(n), text) << n;
}

TEST_F(CanvasStats, EveryPlayerLevelCostsExactly201PointsFromAnEmptyBar) {
    build({});
    prefs().setInt("Level", 5);
    // Each point adds 0.005 to the bar, and a point that finds the bar above 0.995 raises the
    // level and empties it instead. Float rounding leaves 199 points just below 0.995, so point
    // 200 still fills and point 201 raises the level.
    stats().addLevel(199);
    EXPECT_EQ(bar(), 0.99499923f);  // not above 0.995
    EXPECT_EQ(level(), 5);
    stats().addLevel(1);
    // The sum of 200 steps falls a little short of 1. Exact comparison pins the point-by-point
    // addition; a single 200 * 0.005f could give another value.
    EXPECT_EQ(bar(), 0.9999992f);
    EXPECT_EQ(level(), 5);
    stats().addLevel(1);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(level(), 6);
    EXPECT_EQ(textAt("Level/Text"), "LEVEL 6");
    EXPECT_EQ(at("Level/Label/Label (1)").getComponent<engine::Image>()->fillAmount, 0.0f);
}

TEST_F(CanvasStats, ABarAtExactly0995TakesOneMorePointBeforeTheLevelUp) {
    build({});
    prefs().setInt("Level", 3);
    prefs().setFloat("LevelLength", 0.995f);
    stats().addLevel(1);  // 0.995 is not above 0.995: the point is progress
    EXPECT_EQ(level(), 3);
    EXPECT_EQ(bar(), 0.995f + 0.005f);
    stats().addLevel(1);
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(bar(), 0.0f);
}

TEST_F(CanvasStats, PointsFillAcrossSeveralLevelsAndStopRaisingAt100) {
    build({});
    // Twice 201 points, starting from level 0 and an empty bar, ends at level 2 with nothing left
    // over.
    stats().addLevel(402);
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(bar(), 0.0f);

    prefs().setInt("Level", 100);
    // At level 100 a full round of 201 points still empties the bar, but the level stays.
    stats().addLevel(201);
    EXPECT_EQ(level(), 100);
    EXPECT_EQ(bar(), 0.0f);
    stats().addLevel(100);
    EXPECT_EQ(level(), 100);
    // 100 points come to about 0.5. The loose bound leaves room for rounding in the repeated
    // addition.
    EXPECT_GT(bar(), 0.49f);
    EXPECT_FLOAT_EQ(at("Level/Label/Label (1)").getComponent<engine::Image>()->fillAmount, bar());
}

TEST_F(CanvasStats, NoPointsOnlyRedraws) {
    build({});
    prefs().setInt("Level", 7);
    prefs().setFloat("LevelLength", 0.25f);
    for (int points : {0, -3}) {
        // The stale text proves the redraw, since level and bar do not change.
        at("Level/Text").getComponent<engine::Text>()->text = "stale";
        stats().addLevel(points);
        EXPECT_EQ(level(), 7);
        EXPECT_EQ(bar(), 0.25f);
        EXPECT_EQ(textAt("Level/Text"), "LEVEL 7");
        EXPECT_EQ(at("Level/Label/Label (1)").getComponent<engine::Image>()->fillAmount, 0.25f);
    }
}

TEST_F(CanvasStats, CoinsAndDiamondsAreNeitherClampedNorFloored) {
    build({});
    prefs().setInt("Coins", 120);
    stats().addCoins(-50);
    EXPECT_EQ(prefs().getInt("Coins"), 70);
    EXPECT_EQ(textAt("Coins/Text"), "70");
    prefs().setInt("Coins", 20);
    stats().addCoins(-50);
    EXPECT_EQ(prefs().getInt("Coins"), -30);
    EXPECT_EQ(textAt("Coins/Text"), "-30");
    stats().addDiamonds(12345);
    EXPECT_EQ(textAt("Diamonds/Text"), "12.34K");
    // They only stop at the ends of int.
    prefs().setInt("Diamonds", -2147483647);
    stats().addDiamonds(-50);
    // The sum would fall below the range of int, so it stays at the lowest value. That value is
    // written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(prefs().getInt("Diamonds"), -2147483647 - 1);
}

TEST_F(CanvasStats, TheSetUpDrawsTheStoredBalancesAtOnce) {
    prefs().setInt("Coins", 1500);
    prefs().setInt("Diamonds", 3);
    prefs().setInt("Level", 4);
    prefs().setFloat("LevelLength", 0.5f);
    build({});
    EXPECT_EQ(textAt("Coins/Text"), "1.500");
    EXPECT_EQ(textAt("Diamonds/Text"), "3");
    EXPECT_EQ(textAt("Level/Text"), "LEVEL 4");
    EXPECT_EQ(at("Level/Label/Label (1)").getComponent<engine::Image>()->fillAmount, 0.5f);
}

TEST_F(CanvasStats, ALevelKeepsTheScreenAwakeAndTurnsTheMusicOff) {
    // Starts from values opposite to the expected ones, so the checks fail if the set-up leaves
    // them alone.
    engine().time().timeScale = 0.0f;
    engine().time().multiTouchEnabled = true;
    build({.music = true});
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_EQ(engine().time().targetFrameRate, 60);
    EXPECT_FALSE(engine().time().multiTouchEnabled);
    EXPECT_EQ(engine().time().sleepTimeout, engine::Time::neverSleep);
    EXPECT_EQ(musicState(), "MusicOff");
}

TEST_F(CanvasStats, TheMenuLetsTheScreenSleepAndBringsInOnlySilentMusic) {
    build({.scene = "Menu", .goal = false, .music = true, .musicVolume = 0.0f});
    EXPECT_EQ(engine().time().sleepTimeout, engine::Time::systemSetting);
    EXPECT_EQ(musicState(), "MusicOn");

    restart();
    // Even a volume of 0.01 counts as playing, so the music is not brought in again.
    build({.scene = "Menu", .goal = false, .music = true, .musicVolume = 0.01f});
    EXPECT_NE(musicState(), "MusicOn");

    restart();
    build({.scene = "Menu", .goal = false, .music = false});  // no music object: step skipped
    EXPECT_EQ(engine().time().sleepTimeout, engine::Time::systemSetting);
}

// The menu's map menu: the map list and one level list per map, each a scrolled content.
void addMapMenu(engine::Object& canvas) {
    engine::Object& menu = canvas.createChild("MapMenu");
    menu.setActive(false);
    menu.createChild("BackButton").addComponent<engine::Image>().sprite = "close";
    engine::Object& label = menu.createChild("Label");
    auto addList = [&](const std::string& name) -> engine::Object& {
        engine::Object& content =
            label.createChild(name).createChild("ScrollRect").createChild("Content");
        content.addComponent<engine::RectTransform>();
        return content;
    };
    addList("MapLabel").addComponent<game::MapsButton>().backSprite = "back";
    // Two parents up from Content, past ScrollRect, is the list itself. All level lists start
    // hidden and only MapLabel stays active, so the test can tell which one was opened.
    for (std::string_view word : game::mapWords)
        addList(std::string(word) + "Label").parent()->parent()->setActive(false);
}

TEST_F(CanvasStats, TheMenuReopensTheLevelListOfTheLastTappedMap) {
    // These are static and outlive a scene, which is how the menu knows the last map. They must be
    // set before build(), as the set-up reads them.
    StatsLoader::mapOpen = "Cliffs";
    StatsLoader::mapY = 420.0f;
    StatsLoader::map2Y = 130.0f;
    build({.scene = "Menu", .goal = false, .extra = addMapMenu});
    EXPECT_TRUE(shown("MapMenu"));
    EXPECT_FALSE(shown("MapMenu/Label/MapLabel"));
    EXPECT_TRUE(shown("MapMenu/Label/CliffsLabel"));
    EXPECT_FALSE(shown("MapMenu/Label/CityLabel"));
    // The button starts as "close" and takes the backSprite of the MapsButton on the map list.
    EXPECT_EQ(at("MapMenu/BackButton").getComponent<engine::Image>()->sprite, "back");
    auto scrolled = [&](const std::string& list) {
        return at("MapMenu/Label/" + list + "/ScrollRect/Content")
            .getComponent<engine::RectTransform>()
            ->anchoredPosition;
    };
    // mapY belongs to the level list that was opened and map2Y to the map list behind it.
    EXPECT_EQ(scrolled("CliffsLabel"), glm::vec2(0.0f, 420.0f));
    EXPECT_EQ(scrolled("MapLabel"), glm::vec2(0.0f, 130.0f));

    // Nothing tapped yet in the run, or no map word: the menu shows as the scene has it.
    for (std::optional<std::string> open :
         {std::optional<std::string>(), std::optional<std::string>("cliffs")}) {
        restart();
        StatsLoader::mapOpen = open;
        build({.scene = "Menu", .goal = false, .extra = addMapMenu});
        EXPECT_FALSE(shown("MapMenu")) << open.value_or("unset");
        EXPECT_EQ(at("MapMenu/BackButton").getComponent<engine::Image>()->sprite, "close");
    }
}

TEST_F(CanvasStats, TheMixerFollowsTheSettingsAFrameAfterTheSetUp) {
    prefs().setInt("Sounds", 0);
    prefs().setInt("Music", 1);
    auto* audio = engine::AudioSystem::current();
    ASSERT_NE(audio, nullptr);
    // Both channels start opposite to their settings, so each has to move: Sounds off takes 0 to
    // -80, Music on takes -80 to 0.
    audio->mixer().setFloat("Sounds", 0.0f);
    audio->mixer().setFloat("Music", -80.0f);
    build({});
    EXPECT_EQ(audio->mixer().getFloat("Sounds"), 0.0f);  // not yet
    frame();
    EXPECT_EQ(audio->mixer().getFloat("Sounds"), -80.0f);
    EXPECT_EQ(audio->mixer().getFloat("Music"), 0.0f);
}

}  // namespace
