/*
 * Plays timed input scripts on the Menu scene in a headless run and checks one object's state in
 * the JSON that the run prints. Each test builds its script from taps, drags and back presses,
 * passes it to run() with a frame count and an object path, and looks that path up under "show".
 * The checks see only the finished run, so a question about an earlier moment is answered by
 * comparing two scripts that differ in one input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"

namespace {

// The character menu played by input scripts, as `diver run` plays it.
nlohmann::json run(const std::string& script, int frames, const std::string& show) {
    std::ostringstream out, err;
    // The callers pass a frame count past their last scripted input: 70 for back@65, 180 for
    // tap@160 and 150 for tap@130.
    const auto cl = diver::CommandLine::parse({"run", "--scene", "Menu", "--prefs",
                                               ":memory:", "--set", "GraphicsQuestion=1", "--set",
                                               "Gender=1", "--frames", std::to_string(frames),
                                               "--input", script, "--show", show, "--json"});
    // A function that returns a value can't use ASSERT here, so a failed run carries on to the
    // parse below, which throws on empty or malformed text.
    EXPECT_EQ(diver::runHeadless(cl, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

// The drag covers frames 45 to 60. Back at frame 52 falls inside it and leaves the menu open; back
// at 65 comes after it and closes the menu.
TEST(ScriptedCharacterMenu, TheTurningDragHoldsTheLatchUntilTheFingerLifts) {
    const std::string open = "tap@40:Canvas/CharacterButton ";
    const std::string drag = "drag@45-60:Canvas/CharacterMenu/Label/CharacterRotate:200,0 ";
    EXPECT_TRUE(run(open + drag + "back@52", 70,
                    "Canvas/CharacterMenu")["show"]["Canvas/CharacterMenu"]["active"]
                    .get<bool>());
    EXPECT_FALSE(run(open + drag + "back@65", 70,
                     "Canvas/CharacterMenu")["show"]["Canvas/CharacterMenu"]["active"]
                     .get<bool>());
}

// The two runs differ only in the tap on the language row at frame 110. The first shows that the
// dialog outlives closing and reopening the menu, so its absence in the second is down to that
// tap.
TEST(ScriptedCharacterMenu, TheLanguageRowHidesAnOpenUpgradeDialog) {
    const std::string dialog = "Canvas/CharacterMenu/Label/Character/Label/BuyStatistics";
    const std::string open =
        "tap@20:Canvas/CharacterButton tap@40:Canvas/CharacterMenu/Label/"
        "Character/Label/Jump/Add back@60 back@70 ";
    // The leading space keeps this part separate from whichever tap it is appended to.
    const std::string reopen = " back@130 back@140 tap@160:Canvas/CharacterButton";
    EXPECT_TRUE(
        run(open + "tap@90:Canvas/SettingsButton" + reopen, 180, dialog)["show"][dialog]["active"]
            .get<bool>());
    EXPECT_FALSE(run(open +
                         "tap@90:Canvas/SettingsButton "
                         "tap@110:Canvas/Settings/Label/Banner/Language" +
                         reopen,
                     180, dialog)["show"][dialog]["active"]
                     .get<bool>());
}

// The first opening at frame 20 matters: it shows the label before German is picked at frame 85,
// so the test covers a label that already had its text.
TEST(ScriptedCharacterMenu, AStatLabelSeenBeforeAPickerChoiceFollowsIt) {
    const std::string label = "Canvas/CharacterMenu/Label/Character/Label/Rotation/Text";
    const std::string script =
        "tap@20:Canvas/CharacterButton back@40 tap@60:Canvas/SettingsButton "
        "tap@70:Canvas/Settings/Label/Banner/Language "
        "tap@85:Canvas/Settings/LanguageChange/German back@100 back@110 "
        "tap@130:Canvas/CharacterButton";
    EXPECT_EQ(run(script, 150, label)["show"][label]["text"], "DREHUNG");
}

}  // namespace
