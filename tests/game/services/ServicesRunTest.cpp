/*
 * Plays headless runs of the game through its command-line entry point and checks which calls
 * reached the outside services, on which frame and with which values. A test hands its flags and
 * scripted input to run(), gets one JSON answer back and filters the "services" log in it with
 * calls(). Frame numbers are compared exactly, so a change in the order or timing of start-up,
 * pause or resume work shows here. Runs share no saved settings, as each has an in-memory store or
 * a temporary file; the tests that change locale variables or the browser opener put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "engine/platform/Browser.h"
#include "tests/support/LinkedData.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;

// One headless run; its whole --json answer.
Json run(std::vector<std::string> args) {
    args.insert(args.begin(), "run");
    args.push_back("--json");
    std::ostringstream out, err;
    const int code = diver::runHeadless(diver::CommandLine::parse(args), out, err);
    // EXPECT rather than ASSERT, since the fatal macros need a function that returns void. A
    // failed run reports its error text and yields an empty object.
    EXPECT_EQ(code, 0) << err.str();
    return code == 0 ? Json::parse(out.str()) : Json::object();
}

// Keeps the order of the run's log, so results can be compared by index.
std::vector<Json> calls(const Json& result, const std::string& service, const std::string& call) {
    std::vector<Json> out;
    for (const Json& c : result["services"])
        if (c["service"] == service && c["call"] == call) out.push_back(c);
    return out;
}

// The locale variables of a test, put back afterwards.
class Locale {
  public:
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG when the message language is
    // looked up, so one left set could override the language the test asks for. All four are
    // cleared before LANG is set.
    explicit Locale(const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // Copied into a string before unsetenv, which may invalidate the pointer. nullopt
            // marks a variable that was not set, which the destructor keeps apart from an empty
            // one.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    // saved_ runs parallel to this list: its entry i belongs to name i.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(ServicesRun, TheDeclineAnswerGoesWithTheFirstAdRequestsAFrameLater) {
    test::TempDir dir;
    const Json r = run({"--scene", "Launch", "--prefs", dir.file("p.sqlite"), "--frames", "140",
                        "--input", "tap@130:\"Consent/GDPR/Panel/Dont Accept/Button\""});
    EXPECT_EQ(r["prefs"]["npa"], 1);
    EXPECT_EQ(r["prefs"]["FirstStart"], 1);
    // No ad call may come before the answer: with the tap on frame 130, an entry on frame 129
    // fails.
    for (const Json& c : r["services"])
        if (c["service"] == "ads") {
            EXPECT_GE(c["frame"].get<int>(), 130) << c.dump();
        }
    const auto init = calls(r, "ads", "initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["frame"], 130);
    for (const char* load : {"loadInterstitial", "loadRewardedVideo"}) {
        const auto loads = calls(r, "ads", load);
        ASSERT_EQ(loads.size(), 1u) << load;
        // The loads follow one frame after the initialisation and already carry the answer. npa is
        // a number in the store but a string in the request.
        EXPECT_EQ(loads[0]["frame"], 131) << load;
        EXPECT_EQ(loads[0]["request"]["npa"], "1") << load;
    }
}

TEST(ServicesRun, TheReviewPromptAsksWhileAppReviewIsOneOrTwo) {
    // Each case is the stored value, then the number of prompts and the value left afterwards.
    // From 2 the prompt is asked once and 3 is stored; from 1 it is asked once and 1 stays; 0 and
    // 3 ask nothing and keep their value.
    const std::pair<int, std::pair<size_t, int>> cases[] = {
        {2, {1, 3}}, {1, {1, 1}}, {0, {0, 0}}, {3, {0, 3}}};
    for (auto [value, expected] : cases) {
        const Json r = run({"--scene", "Menu", "--prefs", ":memory:", "--frames", "5", "--set",
                            "AppReview=" + std::to_string(value)});
        EXPECT_EQ(calls(r, "review", "requestReviewFlow").size(), expected.first) << value;
        EXPECT_EQ(r["prefs"]["AppReview"], expected.second) << value;
    }
}

TEST(ServicesRun, AnalyticsCollectionEndsSwitchedOn) {
    const Json r = run({"--scene", "Launch", "--prefs", ":memory:", "--frames", "5"});
    ASSERT_EQ(calls(r, "analytics", "checkAndFixDependencies").size(), 1u);
    const auto on = calls(r, "analytics", "setCollectionEnabled");
    // With exactly one call, the first entry is also the last word on the switch.
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0]["enabled"], true);
}

TEST(ServicesRun, APauseSchedulesTheRemindersInGermanAndAResumeAgain) {
    Locale german("de_DE.UTF-8");
    // The clock starts the day before a leap day, so the daily reminders cross it: one day on is
    // 29 February, two days on 1 March, three days on 2 March. The fourth reminder is due after 30
    // minutes.
    const Json r = run({"--scene", "Launch", "--prefs", ":memory:", "--clock",
                        "2024-02-28T12:00:00", "--input", "pause@10 resume@20", "--frames", "30"});
    const auto sent = calls(r, "notifications", "schedule");
    // Four from the pause and the same four ids again from the resume, which is why entry i + 4 is
    // checked beside entry i.
    ASSERT_EQ(sent.size(), 8u);
    const std::pair<const char*, const char*> expected[] = {
        {"Komm zurück!", "2024-02-29T12:00:00"},
        {"Passe deinen Charakter an!", "2024-03-01T12:00:00"},
        {"Wir vermissen dich!", "2024-03-02T12:00:00"},
        {"Geschenk Belohnung!", "2024-02-28T12:30:00"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i]["frame"], 10);
        EXPECT_EQ(sent[i]["id"], i + 1);
        EXPECT_EQ(sent[i]["title"], expected[i].first);
        EXPECT_EQ(sent[i]["fireTime"], expected[i].second);
        EXPECT_EQ(sent[i + 4]["frame"], 20);
        EXPECT_EQ(sent[i + 4]["id"], i + 1);
    }
    // Each pause and resume clears the display and withdraws the come-back reminders first.
    int clearedAtResume = 0;
    for (const Json& c : calls(r, "notifications", "cancelAllDisplayed"))
        clearedAtResume += c["frame"] == 20;
    EXPECT_EQ(clearedAtResume, 1);
}

TEST(ServicesRun, TheRemindersOfAPauseStayUntilTheResumeAndFiveRunningSecondsMore) {
    const Json r = run({"--scene", "Launch", "--prefs", ":memory:", "--input",
                        "pause@150 resume@900", "--frames", "1300"});
    // The timer counts running frames only: 149 from frame 1 to 150 and 151 from frame 900 to
    // 1051, together 300, or 5 s at 60 frames a second. The 750 paused frames add nothing.
    std::vector<int> withdrawn;
    for (const Json& c : calls(r, "notifications", "cancelScheduled"))
        if (c["id"] == 1) withdrawn.push_back(c["frame"]);
    // Set-up, the pause, the resume, then the rest of the 5 s the timer had left at the pause.
    EXPECT_EQ(withdrawn, (std::vector<int>{1, 150, 900, 1051}));
}

// Both screens read the one setting of each address; headless, a page is only logged.
TEST(ServicesRun, TheConsentLinksAndTheSettingsOpenTheSameAddressesAndOnlyLogThem) {
    const test::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    // Addresses made up for this test show that both screens read the file, as an address built
    // into either would not match.
    test::linkedData(DIVER_DATA_DIR, data, "menu/settings.json",
                     R"({"privacyPolicy": "https://other.example/p",
                         "termsAndConditions": "http://other.example/t"})");
    int realOpens = 0;
    // This opener captures a local by reference, so the former one has to go back in before the
    // test returns.
    const auto kept = engine::Browser::setOpener([&](const std::string&) { return ++realOpens; });
    const Json r = run({"--scene", "Launch", "--prefs", ":memory:", "--data", data, "--set",
                        "GraphicsQuestion=1", "--frames", "210", "--show",
                        "Consent/GDPR/Panel/Terms", "--input",
                        "tap@130:Consent/GDPR/Panel/Privacy/Link "
                        "tap@140:Consent/GDPR/Panel/Terms/Link "
                        "tap@150:\"Consent/GDPR/Panel/Dont Accept/Button\" "
                        "tap@170:Canvas/SettingsButton "
                        "tap@190:Canvas/Settings/Label/Banner/PrivacyPolicy "
                        "tap@200:Canvas/Settings/Label/Banner/TermsAndConditions"});
    engine::Browser::setOpener(kept);
    EXPECT_EQ(realOpens, 0);
    EXPECT_EQ(r["show"]["Consent/GDPR/Panel/Terms"]["text"], "http://other.example/t");
    std::vector<std::string> urls;
    for (const Json& c : calls(r, "browser", "openUrl")) {
        urls.push_back(c["url"]);
        EXPECT_EQ(c["opened"], false);
    }
    // Two pairs in tap order: frames 130 and 140 on the consent panel, then 190 and 200 in the
    // settings.
    EXPECT_EQ(urls,
              (std::vector<std::string>{"https://other.example/p", "http://other.example/t",
                                        "https://other.example/p", "http://other.example/t"}));
}

TEST(ServicesRun, NotificationsSwitchedOffScheduleNothing) {
    const Json r =
        run({"--scene", "Launch", "--prefs", ":memory:", "--set", "FirstStart=1", "--set",
             "Notification=0", "--input", "pause@10 resume@20", "--frames", "30"});
    // An empty schedule list alone would also pass if no notification code ran; the cancel call
    // below shows that it did.
    EXPECT_TRUE(calls(r, "notifications", "schedule").empty());
    EXPECT_FALSE(calls(r, "notifications", "cancelAllScheduled").empty());
}

}  // namespace
