/*
 * Runs the whole game headless several times and checks which preferences survive from one launch
 * to the next. Each runOn call is a separate launch, and the store file is the only link between
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "tests/support/TempDir.h"

namespace {

// One headless run on the store; the preferences it ends with.
nlohmann::json runOn(const std::string& store, std::vector<std::string> extra) {
    std::vector<std::string> args{"run", "--scene", "Launch", "--json", "--prefs", store};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    const int code = diver::runHeadless(diver::CommandLine::parse(args), out, err);
    EXPECT_EQ(code, 0) << err.str();
    return nlohmann::json::parse(out.str())["prefs"];
}

TEST(ConsentRun, OnceAnsweredEveryLaunchKeepsTheProgress) {
    test::TempDir dir;
    const std::string store = dir.file("prefs.sqlite");
    auto p =
        runOn(store, {"--frames", "140", "--input", "tap@130:Consent/GDPR/Panel/Accept/Button"});
    EXPECT_EQ(p["npa"], 0);
    EXPECT_EQ(p["FirstStart"], 1);

    runOn(store, {"--frames", "2", "--set", "Coins=420", "--set", "Level=7", "--set", "Hair=53",
                  "--set", "Outfit=88"});
    // Nothing is set in this launch, so the values can only come from the store the previous one
    // wrote.
    p = runOn(store, {"--frames", "200"});
    EXPECT_EQ(p["Coins"], 420);
    EXPECT_EQ(p["Level"], 7);
    EXPECT_EQ(p["Hair"], 53);
    EXPECT_EQ(p["Outfit"], 88);
}

TEST(ConsentRun, TheAcceptAnswerWritesZero) {
    test::TempDir dir;
    auto p = runOn(dir.file("prefs.sqlite"),
                   {"--frames", "140", "--input", "tap@130:Consent/GDPR/Panel/Accept/Button"});
    EXPECT_EQ(p["npa"], 0);
    EXPECT_EQ(p["FirstStart"], 1);
}

TEST(ConsentRun, UnansweredTheNextLaunchStartsAfresh) {
    test::TempDir dir;
    const std::string store = dir.file("prefs.sqlite");
    runOn(store, {"--frames", "140"});
    runOn(store, {"--frames", "2", "--set", "Coins=420"});
    // No launch here answered the consent, so FirstStart was never stored and the 420 coins saved
    // by the second launch are reset to 0 in the third.
    auto p = runOn(store, {"--frames", "5"});
    EXPECT_EQ(p["Coins"], 0);
    EXPECT_FALSE(p.contains("FirstStart"));
}

}  // namespace
