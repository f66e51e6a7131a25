// The 12-hour gift through the menu, on a scripted clock and date endpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/profile/CharacterManager.h"
#include "game/profile/ServerClock.h"
#include "game/profile/UnpricedOutfits.h"
#include "tests/support/LinkedData.h"
#include "tests/support/MenuRun.h"
#include "tests/support/TempDir.h"

namespace {

using test::MenuRun;
using test::runMenu;

const std::string accept = "Canvas/GiftMenu/Label/Accept";
const std::string timeText = "Canvas/GiftMenu/Label/Time/Text";

// Each run in this file starts its clock at noon on 1 March 2025, and the stored times in the
// tests are chosen against that moment. Further options follow the clock and the endpoint.
std::vector<std::string> at(const std::string& endpoint, std::vector<std::string> more = {}) {
    std::vector<std::string> o = {"--clock", "2025-03-01T12:00:00", "--endpoint", endpoint};
    o.insert(o.end(), more.begin(), more.end());
    return o;
}

// Counts the web requests made at or after the given frame; each comparison adds 0 or 1. The frame
// limit lets a test leave out requests made before its first tap.
int webGetsFrom(const MenuRun& r, int frame) {
    int n = 0;
    for (auto& e : r.out["services"])
        n += e["service"] == "web" && e["call"] == "get" && e["frame"] >= frame;
    return n;
}

TEST(GiftScript, FirstGiftStoresTheServerTimeAndPaysStepZero) {
    // No gift time is stored, so the gift is ready at once. The six time keys then hold the noon
    // start, Gift moves from step 0 to 1, and step 0 pays 250 coins.
    MenuRun r = runMenu(at("clock"), "tap@5:Canvas/GiftButton tap@10:" + accept, 200);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("GiftYear"), 2025);
    EXPECT_EQ(r.pref("GiftMonth"), 3);
    EXPECT_EQ(r.pref("GiftDay"), 1);
    EXPECT_EQ(r.pref("GiftHour"), 12);
    EXPECT_EQ(r.pref("GiftMinute"), 0);
    EXPECT_EQ(r.pref("GiftSecond"), 0);
    EXPECT_EQ(r.pref("Gift"), 1);
    EXPECT_EQ(r.pref("Coins"), 250);
    EXPECT_EQ(r.count("event gift_collect type=Menu"), 1);
}

// The scheduler and the ads holder are kept from the launch scene, so this run starts there.
TEST(GiftScript, CollectionSchedulesTheReminderAndShowsOneInterstitialTwoSecondsLater) {
    MenuRun r = runMenu(
        at("clock", {"--scene", "Launch", "--set", "FirstStart=1", "--set", "Notification=1"}),
        "tap@130:Canvas/GiftButton tap@140:" + accept, 400);
    ASSERT_EQ(r.code, 0) << r.err;
    // The checks below are worked out from the stored time, so the test stops here if nothing was
    // collected.
    ASSERT_EQ(r.pref("Gift"), 1);
    const game::GiftTime stored{r.pref("GiftYear"), r.pref("GiftMonth"),  r.pref("GiftDay"),
                                r.pref("GiftHour"), r.pref("GiftMinute"), r.pref("GiftSecond")};
    ASSERT_TRUE(stored.valid());
    // Going through seconds lets the 12 hours carry over midnight: 12:00:02 on 1 March becomes
    // 00:00:02 on 2 March. Adding 12 to the hour field would give hour 24.
    const game::GiftTime due = game::timeOf(game::secondsOf(stored) + std::chrono::hours(12));
    char dueText[32];
    // The padding must match the scheduler's text exactly, as in 2025-03-02T00:00:02, because the
    // two are compared as strings.
    std::snprintf(dueText, sizeof dueText, "%04d-%02d-%02dT%02d:%02d:%02d", due.year, due.month,
                  due.day, due.hour, due.minute, due.second);

    int collectFrame = -1, collects = 0, remindersAtCollect = 0;
    std::vector<int> shown;
    for (auto& e : r.out["services"]) {
        // The call is tested first, so the name is read only from logEvent entries.
        if (e["call"] == "logEvent" && e["name"] == "gift_collect") {
            ++collects;
            collectFrame = e["frame"];
        }
        if (e["call"] == "showInterstitial") shown.push_back(e["frame"]);
    }
    // A second pass is needed because the reminder may stand before the collect event in the log,
    // when its frame is not yet known.
    for (auto& e : r.out["services"])
        remindersAtCollect += e["frame"] == collectFrame && e["call"] == "schedule" &&
                              e["id"] == 4 && e["fireTime"] == dueText;
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(remindersAtCollect, 1) << dueText;
    // At 60 frames a second, 120 frames are two seconds. Comparing the whole list also rules out a
    // second interstitial at any other frame.
    EXPECT_EQ(shown, (std::vector<int>{collectFrame + 120}));
}

TEST(GiftScript, CountdownReadsOneSecondThenReadyAndAcceptCollects) {
    // From 00:00:02 to noon is 11:59:58, two seconds short of the 12 hours. The first tick comes
    // within the ten frames of the waiting run, so the text reads one second.
    const std::vector<std::string> stored = {"--set", "GiftYear=2025", "--set", "GiftMonth=3",
                                             "--set", "GiftDay=1",     "--set", "GiftHour=0",
                                             "--set", "GiftMinute=0",  "--set", "GiftSecond=2"};
    auto opts = at("clock", stored);
    opts.insert(opts.end(), {"--show", timeText, "--show", accept});
    MenuRun waiting = runMenu(opts, "", 10);
    ASSERT_EQ(waiting.code, 0) << waiting.err;
    EXPECT_EQ(waiting.show(timeText)["text"], "00:00:01");
    EXPECT_EQ(waiting.show(accept)["sprite"], "videoButton");

    // Frame 150 is two and a half seconds in, past the two that were missing. The stored hour then
    // changes from 0 to 12, which shows that the new collection replaced the old time.
    MenuRun ready = runMenu(opts, "tap@90:Canvas/GiftButton tap@150:" + accept, 250);
    ASSERT_EQ(ready.code, 0) << ready.err;
    EXPECT_EQ(ready.pref("Gift"), 1);
    EXPECT_EQ(ready.pref("GiftHour"), 12);
    EXPECT_EQ(ready.count("event gift_collect"), 1);
}

TEST(GiftScript, ElevenFiftyNineFiftyNineElapsedIsReadyAtTheFirstTickAndAcceptCollects) {
    // One second later than in the countdown test's favour: from 00:00:01 to noon is 11:59:59, so
    // a single second is missing and the first tick uses it up.
    const std::vector<std::string> stored = {"--set", "GiftYear=2025", "--set", "GiftMonth=3",
                                             "--set", "GiftDay=1",     "--set", "GiftHour=0",
                                             "--set", "GiftMinute=0",  "--set", "GiftSecond=1"};
    auto opts = at("clock", stored);
    for (const std::string& path : {std::string("Canvas/GiftButton"), accept, accept + "/Text"})
        opts.insert(opts.end(), {"--show", path});
    MenuRun ready = runMenu(opts, "", 10);
    ASSERT_EQ(ready.code, 0) << ready.err;
    EXPECT_EQ(ready.show("Canvas/GiftButton")["sprite"], "Gift");
    EXPECT_EQ(ready.show("Canvas/GiftButton")["text"], "OPEN");
    EXPECT_EQ(ready.show(accept)["sprite"], "playGreen");
    EXPECT_EQ(ready.show(accept + "/Text")["text"], "COLLECT");

    // A second later the endpoint agrees that 12 hours have passed.
    MenuRun collected = runMenu(opts, "tap@80:Canvas/GiftButton tap@90:" + accept, 160);
    ASSERT_EQ(collected.code, 0) << collected.err;
    EXPECT_EQ(collected.pref("Gift"), 1);
    EXPECT_EQ(collected.count("event gift_collect"), 1);
}

TEST(GiftScript, APickerChoiceRelabelsTheReadyGiftOnly) {
    // The literals join into one path that runs on into the next step, and the last one ends in a
    // slash so that a language button's name can be added.
    const std::string picker =
        "tap@20:Canvas/SettingsButton tap@40:Canvas/Settings/Label/Banner/"
        "Language tap@60:Canvas/Settings/LanguageChange/";
    const std::string label = "Canvas/GiftButton/Label/Text";
    struct Case {
        const char* button;
        bool ready;
        const char* shown;
    };
    // The ready cases store no gift time. The waiting case stores noon, the very start of the
    // clock, so almost 12 hours remain; by frame 80 the label reads 11:59:58, and choosing Spanish
    // must not put ABRIR over it.
    for (const Case& c : {Case{"Portuguese", true, "ABRIR"}, Case{"Spanish", true, "ABRIR"},
                          Case{"Italian", true, "APRIRE"}, Case{"French", true, "OUVRIR"},
                          Case{"German", true, "OEFFNEN"}, Case{"Spanish", false, "11:59:58"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.ready ? " ready" : " waiting"));
        std::vector<std::string> opts = {"--show", label};
        if (!c.ready)
            opts.insert(opts.end(), {"--set", "GiftYear=2025", "--set", "GiftMonth=3", "--set",
                                     "GiftDay=1", "--set", "GiftHour=12"});
        MenuRun r = runMenu(at("clock", opts), picker + c.button, 80);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.show(label)["text"], c.shown);
    }
}

TEST(GiftScript, FailedAndMalformedAnswersChangeNoKeyAndThePressAsksAgain) {
    // The answers are a failed request, a text that is no date, and one with the shape of a date
    // that fits no calendar: there is no 30 February and no month 30.
    for (const char* endpoint : {"fail", "text:garbage", "text:2-30-2025/1:2:3"}) {
        SCOPED_TRACE(endpoint);
        // The hour is left out and reads as midnight, so at noon exactly 12 hours have passed and
        // the gift is due. A collection would write 12 to GiftHour, so the 0 checked below shows
        // that nothing was stored.
        MenuRun r = runMenu(at(endpoint, {"--set", "GiftYear=2025", "--set", "GiftMonth=3", "--set",
                                          "GiftDay=1", "--show", "Canvas/GiftButton/Circle",
                                          "--show", "Canvas/GiftButton/Label/Wifi"}),
                            "tap@20:Canvas/GiftButton tap@30:" + accept, 60);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.pref("Gift"), 0);
        EXPECT_EQ(r.pref("GiftHour"), 0);
        EXPECT_EQ(r.count("gift_collect"), 0);
        // Counting from frame 20, the first tap, leaves out what was asked at start, so at least
        // one request must come from a press.
        EXPECT_GE(webGetsFrom(r, 20), 1);
        // Never stuck on the waiting circle: the offline icon invites the next press.
        EXPECT_FALSE(r.show("Canvas/GiftButton/Circle")["active"]);
        EXPECT_TRUE(r.show("Canvas/GiftButton/Label/Wifi")["active"]);
    }
}

TEST(GiftScript, SlowAnswerWithSwitchesCollectsOnce) {
    // Accept is tapped four times while answers are slow, once of them offline. Gift must end at 1
    // with a single event, so neither repeated taps nor late answers may pay again.
    MenuRun r = runMenu(at("clock", {"--endpoint-latency", "30"}),
                        "tap@40:Canvas/GiftButton tap@45:" + accept + " tap@50:" + accept +
                            " offline@55 tap@60:" + accept + " online@65 tap@70:" + accept,
                        300);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 1);
    EXPECT_EQ(r.count("event gift_collect"), 1);
}

TEST(GiftScript, LastStepPaysDiamondsAndStartsTheLadderAgain) {
    // The ladder has steps 0 to 29, so 29 is the last one and the next step is 0, not 30.
    MenuRun r =
        runMenu(at("clock", {"--set", "Gift=29"}), "tap@5:Canvas/GiftButton tap@10:" + accept, 200);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 0);
    EXPECT_EQ(r.pref("Diamonds"), 15);
    // Outside 0 to 29, the ladder reads step 0.
    MenuRun wild =
        runMenu(at("clock", {"--set", "Gift=77"}), "tap@5:Canvas/GiftButton tap@10:" + accept, 200);
    ASSERT_EQ(wild.code, 0) << wild.err;
    // The stored 77 is read as step 0, so it pays that step's 250 coins and the next step is 1,
    // not 78.
    EXPECT_EQ(wild.pref("Gift"), 1);
    EXPECT_EQ(wild.pref("Coins"), 250);
}

TEST(GiftScript, EachKindOfStepPaysByItsTile) {
    const std::string collect = "tap@5:Canvas/GiftButton tap@10:" + accept;
    struct Case {
        int step;
        const char* key;  // a balance that the step raises, or
        int value;
        const char* item;  // the item word of which one unowned item is granted
    };
    // A case names either a balance or an item word and leaves the other null. The balances start
    // at zero, so the value expected is the whole payment of that step.
    for (const Case& c : {Case{1, "Diamonds", 5, nullptr}, Case{4, "Chests", 1, nullptr},
                          Case{6, nullptr, 0, "Outfit"}, Case{8, nullptr, 0, "Hair"},
                          Case{11, nullptr, 0, "Hat"}}) {
        SCOPED_TRACE(c.step);
        MenuRun r = runMenu(at("clock", {"--set", "Gift=" + std::to_string(c.step)}), collect, 30);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.pref("Gift"), c.step + 1);
        if (c.key) {
            EXPECT_EQ(r.pref(c.key), c.value);
        }
        // All three words are checked for each step, so a grant of the wrong kind fails, and so
        // does an item given by a step that should only raise a balance.
        for (const char* word : {"Hair", "Hat", "Outfit"}) {
            const auto granted = r.ownedItems(word);
            const bool mine = c.item && std::string(c.item) == word;
            EXPECT_EQ(granted.size(), mine ? 1u : 0u) << word;
            for (int n : game::unpricedOutfits())
                for (const auto& key : granted) EXPECT_NE(key, "Outfit" + std::to_string(n));
        }
    }
    MenuRun level = runMenu(at("clock", {"--set", "Gift=3"}), collect, 30);
    ASSERT_EQ(level.code, 0) << level.err;
    // The step adds 20 times 0.005, that is 0.1, to an empty level bar. The tolerance allows for
    // floating-point rounding.
    EXPECT_NEAR(level.out["prefs"]["LevelLength"].get<double>(), 20 * 0.005, 1e-4);

    // Every outfit that a gift can give is owned: the step grants nothing and still counts.
    std::vector<std::string> opts = at("clock", {"--set", "Gift=6"});
    int owned = 0;
    for (size_t n = 0; n < game::CharacterManager::shared().outfits.size(); ++n)
        if (!game::isUnpricedOutfit(static_cast<int>(n))) {
            opts.insert(opts.end(), {"--set", "Outfit" + std::to_string(n) + "=1"});
            ++owned;
        }
    MenuRun full = runMenu(opts, collect, 30);
    ASSERT_EQ(full.code, 0) << full.err;
    // The step still moves from 6 to 7, so a player who owns everything does not stay stuck on it.
    EXPECT_EQ(full.pref("Gift"), 7);
    EXPECT_EQ(static_cast<int>(full.ownedItems("Outfit").size()), owned);
}

// A chest step on a store already holding the most chests keeps the most: no wrapped count.
TEST(GiftScript, AChestStepAtTheMostChestsStaysThere) {
    // 2147483647 is the largest 32-bit signed integer, so adding one more chest would overflow it.
    MenuRun r = runMenu(at("clock", {"--set", "Gift=4", "--set", "Chests=2147483647"}),
                        "tap@5:Canvas/GiftButton tap@10:" + accept, 30);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 5);
    EXPECT_EQ(r.pref("Chests"), 2147483647);
}

TEST(GiftScript, AStoredTimeThatIsNoDateCountsAsNeverCollected) {
    // Month 13 makes the whole stored time invalid. Had the 11 o'clock been used, only one hour
    // would have passed and the gift would be refused; instead it is collected and the date is
    // overwritten.
    MenuRun r = runMenu(at("clock", {"--set", "GiftYear=2025", "--set", "GiftMonth=13", "--set",
                                     "GiftDay=1", "--set", "GiftHour=11"}),
                        "tap@5:Canvas/GiftButton tap@10:" + accept, 30);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 1);
    EXPECT_EQ(r.pref("GiftMonth"), 3);
    EXPECT_EQ(r.pref("GiftHour"), 12);
}

// A tile whose amount is no whole number pays nothing; the collection still completes.
TEST(GiftScript, AnAmountThatIsNoNumberPaysNothingAndTheLadderMovesOn) {
    nlohmann::json prefab = nlohmann::json::parse(
        std::ifstream(std::string(DIVER_DATA_DIR) + "/prefabs/GiftMenu.json"));
    // The return type is written out as a reference; without it the lambda would return copies and
    // the edit below would not reach the prefab. An absent name throws, so a changed prefab layout
    // stops the test.
    auto child = [](nlohmann::json& o, const std::string& name) -> nlohmann::json& {
        for (auto& c : o["children"])
            if (c["name"] == name) return c;
        throw std::runtime_error("no " + name);
    };
    nlohmann::json& tile = child(child(child(prefab["root"], "Label"), "Tiles"), "Gift (0)");
    // The last character is the letter O, not a zero. A reader that stopped at the first bad
    // character would pay 25, so the 0 coins expected below also rule out a partly read amount.
    for (auto& c : child(child(tile, "Icon"), "Text")["components"])
        if (c["type"] == "Text") c["text"] = "25O";
    const std::string text = prefab.dump(1);
    const test::TempDir dir;
    // The edited text takes the place of the gift menu's prefab in a data folder of its own, which
    // the run is pointed to with --data.
    test::linkedData(DIVER_DATA_DIR, dir.path() / "data", "prefabs/GiftMenu.json", text);

    const std::string panel = "Canvas/GiftMenu/Label/Collect";
    MenuRun r = runMenu(at("clock", {"--data", (dir.path() / "data").string(), "--show",
                                     panel + "/Coin", "--show", panel, "--show", accept}),
                        "tap@5:Canvas/GiftButton tap@10:" + accept, 200);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 1);
    EXPECT_EQ(r.pref("Coins"), 0);
    EXPECT_EQ(r.count("event gift_collect"), 1);
    // With nothing paid, the panel that shows the reward must not stay open over the menu, and
    // Accept must be visible again.
    EXPECT_FALSE(r.show(panel)["active"]);
    EXPECT_TRUE(r.show(accept)["active"]);
}

}  // namespace
