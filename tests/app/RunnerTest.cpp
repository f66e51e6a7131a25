/*
 * Tests the command line program from inside the test process, from the input script parser up to
 * whole runs. The script tests call the parser directly and look up events by frame. The others
 * mostly go through one helper that parses arguments, calls the matching command and hands back
 * its exit code and both output streams. Runs that write settings use stores in a shared temporary
 * folder, so each test picks its own store names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "app/runtime/InputScript.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHolder.h"

using namespace diver;

namespace {

const std::string testData = std::string(DIVER_TEST_DATA) + "/scene";

struct Result {
    int code;
    std::string out, err;
};

// Stands in for the program's main: args starts at the command, without a program name. A usage
// error becomes exit code 2 with its text on err, whether parsing or the command itself threw it.
// Other exceptions pass through and fail the test.
Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = 0;
    try {
        CommandLine cl = CommandLine::parse(args);
        if (cl.command == "run") code = runHeadless(cl, out, err);
        if (cl.command == "prefs") code = runPrefs(cl, out, err);
        if (cl.command == "validate") code = runValidate(cl, out, err);
    } catch (const UsageError& e) {
        code = 2;
        err << e.what();
    }
    return {code, out.str(), err.str()};
}

// A store that does not exist yet, in a folder of this test program's own.
std::string tempPrefs(const std::string& name) {
    // Static, so the folder outlives each call and a store written by one run can be opened by the
    // next. The same name gives the same file, so a test that needs a fresh store must use a name
    // no other test has.
    static const test::TempDir dir;
    return dir.file(name + ".sqlite");
}

}  // namespace

// Commas, spaces and newlines all separate events. A tap is a Down and an Up on the same frame, in
// that order, and a hold puts its Down on the first frame and its Up on the last.
TEST(InputScript, ParsesEveryEventKind) {
    auto s = InputScript::parse(
        "down@10 up@14, tap@30:Canvas/PauseButton hold@45-120\nback@200 pause@300 resume@310");
    using K = ScriptEvent::Kind;
    auto at30 = s.eventsAt(30);
    ASSERT_EQ(at30.size(), 2u);
    EXPECT_EQ(at30[0].kind, K::Down);
    EXPECT_EQ(at30[1].kind, K::Up);
    EXPECT_EQ(at30[1].target, "Canvas/PauseButton");
    EXPECT_EQ(s.eventsAt(120).at(0).kind, K::Up);
    EXPECT_EQ(s.eventsAt(200).at(0).kind, K::Back);
    EXPECT_EQ(s.eventsAt(300).at(0).kind, K::Pause);
    EXPECT_EQ(s.lastFrame(), 310);
}

TEST(InputScript, QuotedPathsClicksDragsAndTheEndpointSwitch) {
    // The quotes let a path hold spaces, commas and brackets that would otherwise end the event;
    // they are not part of the target.
    auto s = InputScript::parse(
        R"s(tap@40:"Canvas/Map Menu/Content/Map (1), the first" click@41:"A/B (2)",)s"
        R"s(drag@50-54:"Canvas/List/Row, 3":-20.5,+300 drag@60-62:Canvas/X:0,-8 offline@70 online@80)s");
    using K = ScriptEvent::Kind;
    EXPECT_EQ(s.eventsAt(40).at(0).target, "Canvas/Map Menu/Content/Map (1), the first");
    EXPECT_EQ(s.eventsAt(41).at(0).kind, K::Click);
    EXPECT_EQ(s.eventsAt(41).at(0).target, "A/B (2)");
    // The fraction is the share of the drag's frames gone by: over 50 to 54, frame 51 is 1/4 and
    // frame 54 is 4/4. These values are exact in a float, so plain equality works.
    const std::vector<std::pair<K, float>> drag = {{K::DragDown, 0.0f},
                                                   {K::DragMove, 0.25f},
                                                   {K::DragMove, 0.5f},
                                                   {K::DragMove, 0.75f},
                                                   {K::DragUp, 1.0f}};
    for (int f = 50; f <= 54; ++f) {
        const ScriptEvent e = s.eventsAt(f).at(0);
        EXPECT_EQ(e.kind, drag[static_cast<size_t>(f - 50)].first) << f;
        EXPECT_EQ(e.fraction, drag[static_cast<size_t>(f - 50)].second) << f;
        EXPECT_EQ(e.target, "Canvas/List/Row, 3");
        EXPECT_EQ(e.dx, -20.5f);
        EXPECT_EQ(e.dy, 300.0f);
        // Drags are numbered from 0 in script order, which tells the events of one from those of
        // another.
        EXPECT_EQ(e.drag, 0);
    }
    EXPECT_EQ(s.eventsAt(61).at(0).drag, 1);
    EXPECT_EQ(s.eventsAt(62).at(0).dy, -8.0f);
    EXPECT_EQ(s.eventsAt(70).at(0).kind, K::Offline);
    EXPECT_EQ(s.eventsAt(80).at(0).kind, K::Online);
}

// A drag costs its press, however many frames it lasts.
TEST(InputScript, ADragOfADayIsOneEvent) {
    const auto s = InputScript::parse("drag@2-5184000:Canvas/PauseButton:0,10 tap@3");
    // One event for the drag and two for the tap. Storing a move for each frame would make over
    // five million.
    EXPECT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.lastFrame(), 5184000);
    using K = ScriptEvent::Kind;
    const auto at3 = s.eventsAt(3);
    ASSERT_EQ(at3.size(), 3u);
    // The moves are worked out when a frame is asked for, and come after the tap's Down and Up.
    EXPECT_EQ(at3[2].kind, K::DragMove);
    EXPECT_EQ(s.eventsAt(5184000).at(0).kind, K::DragUp);
    EXPECT_EQ(s.eventsAt(5184000).at(0).fraction, 1.0f);
    EXPECT_TRUE(s.eventsAt(5184001).empty());
}

// Each script is a single event with one mistake, so the message can be checked for both the
// reason and the whole event text.
TEST(InputScript, MalformedEventsNameTheProblem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump@3", "unknown event"},
        {"tap@", "not a frame number"},
        {"tap@0", "not a frame number"},
        {"tap3", "expected NAME@FRAME"},
        {"hold@9-3", "ends before"},
        {"hold@9", "hold@FROM-TO"},
        {"back@4:X", "only down, up, tap, click and drag"},
        {"tap@4:", "empty object path"},
        {"tap@4:\"Canvas/Map (1)", "quote is not closed"},
        {"tap@4:Canvas/\"Map (1)\"", "around the whole object path"},
        {"tap@4:\"Canvas\"/Map", "quoted path must end"},
        {"tap@\"4\":Canvas", "around the object path only"},
        {"tap@4:\"\"", "empty object path"},
        {"click@4", "click@FRAME:PATH"},
        {"drag@4-9:Canvas", "DX,DY"},
        {"drag@4-4:Canvas:1,1", "later frame"},
        {"drag@4-9:Canvas:1", "DX,DY"},
        {"drag@4-9:Canvas:x,1", "canvas units"},
        {"drag@4:Canvas:1,1", "drag@FROM-TO"},
        {"offline@4:Canvas", "take an object"},
    };
    for (auto& [script, reason] : cases) {
        try {
            InputScript::parse(script);
            // Records the failure without stopping, so the remaining cases still run.
            ADD_FAILURE() << script << " parsed";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos)
                << script << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(script), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, BadOptionsAndSettings) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"run", "--frames"}, "--frames needs a value"},
        {{"run", "--frames", "-3"}, "not a whole number"},
        {{"run", "--bogus"}, "unknown option"},
        {{"fly"}, "unknown command"},
        {{"run", "--set", "Coins"}, "KEY=VALUE"},
        {{"run", "--set", "Coins=1.2.3"}, "not a number"},
        {{"run", "--set", "Coins=ten"}, "not a whole number"},
        {{"prefs"}, "--prefs PATH"},
        {{"run", "--clock", "2025-02-30T12:00:00"}, "not a date and time"},
        {{"run", "--endpoint", "slow"}, "not clock, fail, hang or text:STRING"},
        {{"run", "--endpoint-latency", "2"}, "needs --endpoint"},
        {{"run", "--endpoint", "clock", "--endpoint-latency", "0"}, "at least 1"},
        {{"run", "--data", testData, "--scene", "Good", "--input", "offline@2"},
         "need a scripted endpoint"},
    };
    // All of these must end in exit code 2, the one for wrong usage, and not merely in a failure.
    for (auto& [args, reason] : cases) {
        auto r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
    // A decimal point makes the setting a float, held in f; without one it is a whole number, held
    // in i, and may be negative.
    auto s = parsePrefSetting("LevelLength=0.5");
    EXPECT_TRUE(s.isFloat);
    EXPECT_EQ(s.f, 0.5f);
    EXPECT_EQ(parsePrefSetting("Coins=-20").i, -20);
}

// Works both ways: the fixed list must appear in the help, and each option the help names must be
// known to the parser.
TEST(CommandLine, TheHelpNamesEveryOptionAndOnlyOptionsThatParse) {
    const std::string help = CommandLine::usage();
    std::vector<std::string> named;
    // Moves on by 2 to get past the dashes just found. A single dash inside a name, as in
    // --endpoint-latency, does not start a new one.
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        const size_t end = help.find_first_of(" \n)]", at);
        named.push_back(help.substr(at, end - at));
    }
    for (const char* option : {"--scene", "--prefs", "--set", "--seed", "--data", "--clock",
                               "--endpoint", "--endpoint-latency", "--input", "--frames",
                               "--until-result", "--json", "--show", "--out", "--size"})
        EXPECT_NE(std::find(named.begin(), named.end(), option), named.end()) << option;
    for (const std::string& option : named) {
        if (option == "--help") continue;
        try {
            // The option is given without a value, so an error about the missing value is fine
            // here; only "unknown option" means the help names something the parser lacks.
            CommandLine::parse({"run", option});
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()).find("unknown option"), std::string::npos) << e.what();
        }
    }
}

// Three mistakes that show up at different points: the scene's name, the script's text, and a
// well-formed tap whose object the scene does not have. Each message must name the culprit.
TEST(HeadlessRun, UnknownSceneAndBadScriptExitNonZero) {
    auto r = run({"run", "--data", testData, "--scene", "Nowhere", "--prefs", tempPrefs("a")});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("unknown scene \"Nowhere\""), std::string::npos);
    r = run({"run", "--data", testData, "--scene", "Good", "--input", "tap@x"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("tap@x"), std::string::npos);
    r = run({"run", "--data", testData, "--scene", "Good", "--prefs", tempPrefs("b"), "--input",
             "tap@2:Canvas/Missing"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("Canvas/Missing"), std::string::npos);
}

TEST(HeadlessRun, SameScriptTwicePrintsIdenticalJsonAndKeepsTheSettings) {
    // Each run gets its own new store. With a shared one, the second run would start from what the
    // first had saved, and equal output would prove less.
    auto once = [&](const std::string& name) {
        return run({"run", "--data", testData, "--scene", "Good", "--prefs", tempPrefs(name),
                    "--set", "Coins=42", "--set", "LevelLength=0.25", "--input", "tap@3 hold@5-9",
                    "--frames", "20", "--seed", "9", "--json"});
    };
    auto a = once("c"), b = once("d");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    auto j = nlohmann::json::parse(a.out);
    EXPECT_EQ(j["scene"], "Good");
    EXPECT_EQ(j["frames"], 20);
    EXPECT_EQ(j["prefs"]["Coins"], 42);
    EXPECT_EQ(j["prefs"]["LevelLength"].get<float>(), 0.25f);

    // One run saves the setting and a separate prefs command reads it back, so the value has to
    // have reached the file.
    const std::string path = tempPrefs("e");
    run({"run", "--data", testData, "--scene", "Good", "--prefs", path, "--set", "Trick=3"});
    auto p = run({"prefs", "--prefs", path});
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(nlohmann::json::parse(p.out)["Trick"], 3);
    // Printing a store that does not exist is an error, not an empty result.
    EXPECT_NE(run({"prefs", "--prefs", tempPrefs("missing")}).code, 0);
}

// Problems in the data give exit code 1, apart from the 2 of wrong usage. Both bad files must be
// named in the same run, so the first problem found must not end the check.
TEST(Validate, ReportsFileObjectPathFieldAndReason) {
    auto r = run({"validate", "--data", testData});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Bad.json: B: TestHolder.nope: unknown field"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Broken.json"), std::string::npos);
}
