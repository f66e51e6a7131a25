/*
 * Checks how web requests end under a scripted endpoint and what a run reports of its service
 * calls. The helper outcomes builds a Runtime from command line arguments, sends a GET before each
 * step while feeding in script events, and reads the results after the last frame. Earlier
 * requests have therefore had more frames to finish than later ones. The remaining tests compare
 * the service log of two equal runs and check which client is installed once a run is over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/ScriptPlayer.h"
#include "engine/platform/Services.h"
#include "tests/support/TempDir.h"

using namespace diver;

namespace {

const std::string url = "https://time.example/now";

// Sends one GET before each frame of the script and returns how each ended: the answer, or
// "refused" / "timed out".
std::vector<std::string> outcomes(const std::vector<std::string>& args, const std::string& script,
                                  int frames) {
    std::vector<std::string> line = {"run", "--data", std::string(DIVER_TEST_DATA) + "/harness",
                                     "--clock", "2025-03-01T12:00:00"};
    line.insert(line.end(), args.begin(), args.end());
    RuntimeOptions opts = runtimeOptions(CommandLine::parse(line), true);
    opts.prefsPath = ":memory:";
    Runtime rt(opts);
    rt.loadScene("List");
    const InputScript s = InputScript::parse(script);
    ScriptFeed feed(rt);
    std::vector<std::shared_ptr<engine::WebRequest>> sent;
    for (int f = 1; f <= frames; ++f) {
        // Events go first, so that "offline@2" already affects the request sent for frame 2.
        for (auto& ev : s.eventsAt(f)) feed.apply(ev);
        sent.push_back(engine::Services::instance().webClient().get(url));
        rt.step();
    }
    std::vector<std::string> out;
    for (auto& r : sent) {
        if (!r->isDone())
            out.push_back("waiting");
        else if (r->succeeded())
            out.push_back(r->text());
        else
            out.push_back(r->error().find("refused") != std::string::npos ? "refused"
                                                                          : "timed out");
    }
    return out;
}

using Outcomes = std::vector<std::string>;

}  // namespace

TEST(ScriptedEndpointRun, EveryModeAndTheOfflineSwitch) {
    const std::string at = "3-1-2025/12:00:00";
    // Entry n belongs to the request sent before frame n, counted from 1: frames 2 and 3 fall in
    // the offline span, and "online@4" restores the answer from frame 4 on. Five frames stay
    // within the first second, so the time does not change.
    EXPECT_EQ(outcomes({"--endpoint", "clock"}, "offline@2 online@4", 5),
              (Outcomes{at, "refused", "refused", at, at}));
    EXPECT_EQ(outcomes({"--endpoint", "fail"}, "", 2), (Outcomes{"refused", "refused"}));
    // A latency of 2 needs two steps. The second request gets frames 2 and 3 and is answered; the
    // third gets frame 3 alone.
    EXPECT_EQ(outcomes({"--endpoint", "text:hello there", "--endpoint-latency", "2"}, "", 3),
              (Outcomes{"hello there", "hello there", "waiting"}));
    // Going offline refuses the new request but leaves the two that already hang as they are.
    EXPECT_EQ(outcomes({"--endpoint", "hang"}, "offline@3", 3),
              (Outcomes{"waiting", "waiting", "refused"}));
}

TEST(ScriptedEndpointRun, AHangingRequestTimesOutOnTheScriptedClock) {
    // At 60 frames a second, 600 frames make the ten seconds. The second request has had only 599
    // of them.
    const Outcomes o = outcomes({"--endpoint", "hang"}, "", 600);
    EXPECT_EQ(o.front(), "timed out");  // sent before frame 1, ten seconds later
    EXPECT_EQ(o[1], "waiting");
}

TEST(ServicesLog, ARunReportsEveryServiceCallWithItsFrameTheSameEachTime) {
    // Each run on a new store.
    auto once = [] {
        const test::TempDir dir;
        std::ostringstream out, err;
        const int code = runHeadless(
            CommandLine::parse({"run", "--scene", "Launch", "--prefs", dir.file("prefs.sqlite"),
                                "--clock", "2025-03-01T12:00:00", "--endpoint", "fail", "--input",
                                "pause@400", "--frames", "420", "--json"}),
            out, err);
        EXPECT_EQ(code, 0) << err.str();
        return out.str();
    };
    const std::string a = once();
    // The whole output is compared as text, so one differing frame number or time in the log is
    // enough to fail.
    EXPECT_EQ(a, once());
    const auto calls = nlohmann::json::parse(a)["services"];
    ASSERT_FALSE(calls.empty());
    bool reminder = false;
    for (const auto& c : calls) {
        EXPECT_TRUE(c.contains("frame") && c.contains("service") && c.contains("call")) << c;
        // The pause comes before frame 400 runs, 399 frames after 12:00:00.
        if (c["call"] == "schedule" && c["id"] == 1) {
            reminder = true;
            EXPECT_EQ(c["frame"], 400);
            // 399 frames / 60 = 6.65 seconds, cut to 12:00:06, and the reminder is due one day
            // after that.
            EXPECT_EQ(c["fireTime"], "2025-03-02T12:00:06");
        }
    }
    // Without this flag, a run that never scheduled the reminder would pass the loop unnoticed.
    EXPECT_TRUE(reminder) << calls.dump(1);
}

// After a run with a scripted endpoint the client in place is the one from before, not the
// logging front: a front that logs itself polls itself without end.
TEST(ScriptedEndpointRun, TheClientInPlaceAfterwardsIsTheOneFromBefore) {
    engine::WebClient* before = engine::Services::installed().webClient;
    outcomes({"--endpoint", "fail"}, "", 2);
    // A second run in a row would also show a front left behind by the first.
    outcomes({"--endpoint", "clock"}, "", 2);
    EXPECT_EQ(engine::Services::installed().webClient, before);
    // The instance hands out a different object from the installed client. The two would be equal
    // if the front itself had been installed.
    EXPECT_NE(engine::Services::installed().webClient, &engine::Services::instance().webClient());
}
