// The 12-hour gift through the menu, on a scripted clock and date endpoint.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/profile/ServerClock.h"
#include "tests/support/MenuRun.h"

namespace {

using profiletest::MenuRun;
using profiletest::runMenu;

const std::string accept = "Canvas/GiftMenu/Label/Accept";
const std::string timeText = "Canvas/GiftMenu/Label/Time/Text";

std::vector<std::string> at(const std::string& endpoint, std::vector<std::string> more = {}) {
    std::vector<std::string> o = {"--clock", "2025-03-01T12:00:00", "--endpoint", endpoint};
    o.insert(o.end(), more.begin(), more.end());
    return o;
}

int webGetsFrom(const MenuRun& r, int frame) {
    int n = 0;
    for (auto& e : r.out["services"])
        n += e["service"] == "web" && e["call"] == "get" && e["frame"] >= frame;
    return n;
}

TEST(GiftScript, FirstGiftStoresTheServerTimeAndPaysStepZero) {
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
    ASSERT_EQ(r.pref("Gift"), 1);
    const game::GiftTime stored{r.pref("GiftYear"), r.pref("GiftMonth"),  r.pref("GiftDay"),
                                r.pref("GiftHour"), r.pref("GiftMinute"), r.pref("GiftSecond")};
    ASSERT_TRUE(stored.valid());
    const game::GiftTime due = game::timeOf(game::secondsOf(stored) + std::chrono::hours(12));
    char dueText[32];
    std::snprintf(dueText, sizeof dueText, "%04d-%02d-%02dT%02d:%02d:%02d", due.year, due.month,
                  due.day, due.hour, due.minute, due.second);

    int collectFrame = -1, collects = 0, remindersAtCollect = 0;
    std::vector<int> shown;
    for (auto& e : r.out["services"]) {
        if (e["call"] == "logEvent" && e["name"] == "gift_collect") {
            ++collects;
            collectFrame = e["frame"];
        }
        if (e["call"] == "showInterstitial") shown.push_back(e["frame"]);
    }
    for (auto& e : r.out["services"])
        remindersAtCollect += e["frame"] == collectFrame && e["call"] == "schedule" &&
                              e["id"] == 4 && e["fireTime"] == dueText;
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(remindersAtCollect, 1) << dueText;
    EXPECT_EQ(shown, (std::vector<int>{collectFrame + 120}));
}

TEST(GiftScript, CountdownReadsOneSecondThenReadyAndAcceptCollects) {
    const std::vector<std::string> stored = {"--set", "GiftYear=2025", "--set", "GiftMonth=3",
                                             "--set", "GiftDay=1",     "--set", "GiftHour=0",
                                             "--set", "GiftMinute=0",  "--set", "GiftSecond=2"};
    auto opts = at("clock", stored);
    opts.insert(opts.end(), {"--show", timeText, "--show", accept});
    MenuRun waiting = runMenu(opts, "", 10);
    ASSERT_EQ(waiting.code, 0) << waiting.err;
    EXPECT_EQ(waiting.show(timeText)["text"], "00:00:01");
    EXPECT_EQ(waiting.show(accept)["sprite"], "button");

    MenuRun ready = runMenu(opts, "tap@90:Canvas/GiftButton tap@150:" + accept, 250);
    ASSERT_EQ(ready.code, 0) << ready.err;
    EXPECT_EQ(ready.pref("Gift"), 1);
    EXPECT_EQ(ready.pref("GiftHour"), 12);
    EXPECT_EQ(ready.count("event gift_collect"), 1);
}

TEST(GiftScript, FailedAndMalformedAnswersChangeNoKeyAndThePressAsksAgain) {
    for (const char* endpoint : {"fail", "text:garbage", "text:2-30-2025/1:2:3"}) {
        SCOPED_TRACE(endpoint);
        MenuRun r = runMenu(at(endpoint, {"--set", "GiftYear=2025", "--set", "GiftMonth=3", "--set",
                                          "GiftDay=1", "--show", "Canvas/GiftButton/Circle",
                                          "--show", "Canvas/GiftButton/Label/Wifi"}),
                            "tap@20:Canvas/GiftButton tap@30:" + accept, 60);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.pref("Gift"), 0);
        EXPECT_EQ(r.pref("GiftHour"), 0);
        EXPECT_EQ(r.count("gift_collect"), 0);
        EXPECT_GE(webGetsFrom(r, 20), 1);
        // Never stuck on the waiting circle: the offline icon invites the next press.
        EXPECT_FALSE(r.show("Canvas/GiftButton/Circle")["active"]);
        EXPECT_TRUE(r.show("Canvas/GiftButton/Label/Wifi")["active"]);
    }
}

TEST(GiftScript, SlowAnswerWithSwitchesCollectsOnce) {
    MenuRun r = runMenu(at("clock", {"--endpoint-latency", "30"}),
                        "tap@40:Canvas/GiftButton tap@45:" + accept + " tap@50:" + accept +
                            " offline@55 tap@60:" + accept + " online@65 tap@70:" + accept,
                        300);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 1);
    EXPECT_EQ(r.count("event gift_collect"), 1);
}

TEST(GiftScript, LastStepPaysDiamondsAndStartsTheLadderAgain) {
    MenuRun r =
        runMenu(at("clock", {"--set", "Gift=29"}), "tap@5:Canvas/GiftButton tap@10:" + accept, 200);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.pref("Gift"), 0);
    EXPECT_EQ(r.pref("Diamonds"), 15);
    // Outside 0 to 29, the ladder reads step 0.
    MenuRun wild =
        runMenu(at("clock", {"--set", "Gift=77"}), "tap@5:Canvas/GiftButton tap@10:" + accept, 200);
    ASSERT_EQ(wild.code, 0) << wild.err;
    EXPECT_EQ(wild.pref("Gift"), 1);
    EXPECT_EQ(wild.pref("Coins"), 250);
}

}  // namespace
