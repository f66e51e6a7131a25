// A run's arguments, and what reaches it besides the data: the date endpoint's answer and a
// stored time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/BadInput.h"

namespace badinputtest {

namespace {

// The menu on a scripted clock and endpoint: a press on the gift button, then on Accept.
std::vector<std::string> giftRun(const std::string& endpoint, std::vector<std::string> extra) {
    // The in-memory store starts empty, so any stored value a case relies on must come in through
    // --set. The second tap is at frame 10 of 40, which leaves 30 frames for what Accept sets
    // going to show in the JSON.
    std::vector<std::string> args{"run",
                                  "--scene",
                                  "Menu",
                                  "--prefs",
                                  ":memory:",
                                  "--clock",
                                  "2025-03-01T12:00:00",
                                  "--endpoint",
                                  endpoint,
                                  "--input",
                                  "tap@5:Canvas/GiftButton tap@10:Canvas/GiftMenu/Label/Accept",
                                  "--frames",
                                  "40",
                                  "--json",
                                  "--set",
                                  "GraphicsQuestion=1"};
    // The list above ends on a complete option and value, so extra must hold whole pairs too, such
    // as "--set", "GiftDay=1".
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

std::vector<BadCase> runInputCases() {
    return {
        {1,
         "a tap at the largest int frame",
         [](const fs::path& dir) {
             // 2147483647 still fits an int, so it is the range of 1 to 5184000 that has to refuse
             // it, not the reading of the digits.
             return runArgs(dir, {"--scene", "A", "--input", "tap@2147483647"});
         },
         2,
         {"\"tap@2147483647\": \"2147483647\" is not a frame number (1 to 5184000)"}},
        {2,
         "a hold to the largest int frame",
         [](const fs::path& dir) {
             // The start, 5, is a good frame; the message must quote the end, which shows that
             // both ends of a hold are checked.
             return runArgs(dir, {"--scene", "A", "--input", "hold@5-2147483647"});
         },
         2,
         {"\"hold@5-2147483647\": \"2147483647\" is not a frame number"}},
        {3,
         "an empty prefs path",
         [](const fs::path& dir) {
             // An empty string is a value that was given, so this is a different error from an
             // option with its value missing.
             return runArgs(dir, {"--scene", "A", "--prefs", ""});
         },
         2,
         {"--prefs: the path is empty"}},
        {34,
         "an empty scene name",
         [](const fs::path& dir) {
             return runArgs(dir, {"--scene", ""});
         },
         2,
         {"--scene: the name is empty"}},
        {35,
         "a data folder that is not there",
         [](const fs::path& dir) {
             // The expected message is in two pieces because the temporary folder's path stands
             // between them and differs from run to run.
             return runArgs(dir, {"--data", (dir / "nowhere").string()});
         },
         2,
         {"--data: \"", "nowhere\" is not a folder"}},
        {36,
         "an endpoint answer with an invalid UTF-8 byte",
         [](const fs::path&) {
             // Up to the last byte the answer is the scripted clock's own time, 12:00:00 on 1
             // March 2025, so the stray 0xff alone sets it apart from a well-formed one.
             return giftRun("text:3-1-2025/12:0:0\xff", {"--set", "GiftYear=2025", "--set",
                                                         "GiftMonth=3", "--set", "GiftDay=1"});
         },
         0,
         {},
         false,
         [](const fs::path&, const Outcome& o) {
             // Checked first, since a run that never got its answer would pass the two absence
             // checks below as well.
             EXPECT_NE(o.out.find("\"answered\""), std::string::npos) << o.out.substr(0, 2000);
             EXPECT_EQ(o.out.find("\"Gift\": 1"), std::string::npos) << "nothing is collected";
             // The settings above give a year, month and day but no hour, so a GiftHour in the
             // output could only have been written by the run.
             EXPECT_EQ(o.out.find("\"GiftHour\""), std::string::npos) << "nothing is stored";
         }},
        {37,
         "a stored gift time in 2090",
         [](const fs::path&) {
             // The stored day lies 65 years after the scripted clock's.
             return giftRun(
                 "clock", {"--set", "GiftYear=2090", "--set", "GiftMonth=1", "--set", "GiftDay=1"});
         },
         0,
         {},
         false,
         [](const fs::path&, const Outcome& o) {
             EXPECT_NE(o.out.find("\"Gift\": 1"), std::string::npos) << "the gift is collectable";
             // The run began with 2090 in GiftYear, so 2025 shows that collecting replaced the
             // stored date.
             EXPECT_NE(o.out.find("\"GiftYear\": 2025"), std::string::npos)
                 << o.out.substr(0, 2000);
         }},
    };
}

}  // namespace badinputtest
