// The menu driven the way `diver run --scene Menu` drives it, with the scripts of the checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "tests/support/MenuRun.h"

namespace {

const std::string lists = "Canvas/MapMenu/Label/";
// The tile's name has a space in it and spaces separate the script's steps, so the path opens a
// quote here. Code that uses it must add the number and the closing bracket and quote.
const std::string mapTile = "\"" + lists + "MapLabel/ScrollRect/Content/Map (";

using ScriptRun = test::MenuRun;

ScriptRun menu(const std::vector<std::string>& sets, const std::string& script, int frames,
               const std::vector<std::string>& shows = {}) {
    // Each entry of sets is a whole "Key=value" pair, passed after its own --set flag; each entry
    // of shows is an object path whose state is read back from the output.
    std::vector<std::string> options;
    for (auto& s : sets) options.insert(options.end(), {"--set", s});
    for (auto& s : shows) options.insert(options.end(), {"--show", s});
    return test::runMenu(options, script, frames);
}

// The map button, a map tile, a level tile and Play.
std::string toLevel(int map, const std::string& list, const std::string& level) {
    // The taps are five frames apart. Map 1 completes the quoted path as
    // "Canvas/MapMenu/Label/MapLabel/ScrollRect/Content/Map (1)".
    return "tap@5:Canvas/MapButton tap@10:" + mapTile + std::to_string(map) +
           ")\" tap@15:" + lists + list + "/ScrollRect/Content/" + level + " tap@20:" + lists +
           list + "/PlayLabel/Play";
}

TEST(MenuScript, TapsReachTheTutorialThenTheFirstLevelOnceTheTutorialWasPlayed) {
    ScriptRun r = menu({}, toLevel(1, "GardenLabel", "Tutorial"), 60);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out["scene"], "Tutorial");

    r = menu({"Garden0=1"}, toLevel(1, "GardenLabel", "Garden01"), 60);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out["scene"], "Garden01");

    // These are the taps of the run above without Garden0, so only that key decides whether
    // Garden01 opens.
    r = menu({}, toLevel(1, "GardenLabel", "Garden01"), 60);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out["scene"], "Menu");
    EXPECT_EQ(r.out["prefs"], (nlohmann::json{{"GraphicsQuestion", 1}}));  // nothing written
}

TEST(MenuScript, HarbourOpensAtPlayerLevelTen) {
    // The two levels lie on either side of the limit, so a limit moved by one in either direction
    // fails.
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        ScriptRun r =
            menu({"Level=" + std::to_string(level)}, toLevel(2, "HarbourLabel", "Harbour01"), 20,
                 {lists + "HarbourLabel/PlayLabel/Play"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out["show"][lists + "HarbourLabel/PlayLabel/Play"]["sprite"],
                  level == 10 ? "playGreen" : "playGray");
    }
}

TEST(MenuScript, FrenchLevelWordOnACityTileAndTheBadgeProgress) {
    // The badge shows progress as a whole number: a LevelLength of 0.1 out of 200 reads 20/200.
    ScriptRun r = menu({"Language=4", "Level=20", "LevelLength=0.1"},
                       "tap@5:Canvas/MapButton tap@10:" + mapTile + "4)\" tap@15:" + lists +
                           "CityLabel/ScrollRect/Content/City01 tap@20:Canvas/Level/Button",
                       25, {lists + "CityLabel/PlayLabel/Play/Level/Text", "Canvas/Level/Text"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out["show"][lists + "CityLabel/PlayLabel/Play/Level/Text"]["text"], "NIVEAU 30");
    EXPECT_EQ(r.out["show"]["Canvas/Level/Text"]["text"], "20/200");
}

}  // namespace
