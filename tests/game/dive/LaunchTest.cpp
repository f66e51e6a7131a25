/*
 * Loads the launch scene and checks what its start writes to the preferences and when the menu
 * takes over. The stored FirstStart key decides the path: without it the defaults are written and
 * the consent is requested, with 1 the stored values stay. Tests therefore set their preferences
 * before the load. The timing tests count frames, 30 of them making half a second of game time.
 * The last test takes the same first start through the command line and reads its JSON output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "engine/platform/FakeNotifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemInfo.h"
#include "game/common/FadeIn.h"
#include "game/dive/SceneSwitch.h"
#include "game/services/GDPRActivator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

namespace {

using game::SceneSwitch;

class Launch : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The services are given a pointer to the fixture's own fake, so TearDown puts the
        // defaults back before that member is destroyed.
        engine::Services::install({.notifications = &notes});
        engine::SystemInfo::overrideLanguage("fr");
    }
    void TearDown() override {
        engine::SystemInfo::overrideLanguage(std::nullopt);
        engine::Services::restoreDefaults();
        GameFixture::TearDown();
    }
    engine::FakeNotifications notes;
};

TEST_F(Launch, TheFirstStartWritesEveryDefaultInOrderThenTheLanguage) {
    struct Default {
        const char* key;
        int value;  // -1: the float 0.0
    };
    // The order of the rows is checked as well as the values. As -1 marks the float, no integer
    // default of -1 can be listed here.
    const Default table[] = {
        {"Coins", 0},        {"Diamonds", 0},   {"Chests", 0},        {"Level", 0},
        {"LevelLength", -1}, {"JumpPower", 1},  {"RotationSpeed", 1}, {"GripSpeed", 1},
        {"Flexibility", 1},  {"Graphics", 1},   {"Music", 1},         {"Sounds", 1},
        {"Notification", 1}, {"Arrow Help", 0}, {"Gender", 1},        {"HatHair", 0},
        {"OutfitHair", 0},   {"Hair", 52},      {"Hair52", 1},        {"Hair53", 1},
        {"Hair54", 1},       {"HairColor", 1},  {"Outfit", 87},       {"Outfit87", 1},
        {"Outfit88", 1},     {"SkinColor", 1},  {"Hat", 0},           {"Hat0", 1},
        {"Trick", 0},        {"Trick0", 1},
    };
    // An old value that the first start must overwrite. It is set before the observer is attached,
    // so this write is not in the list.
    prefs().setInt("Coins", 999);
    std::vector<std::string> written;
    prefs().setWriteObserver([&](const std::string& key) { written.push_back(key); });
    load("Launch", 1);
    // The observer refers to the local list, so it is detached once the load is done.
    prefs().setWriteObserver(nullptr);

    std::vector<std::string> expected;
    for (const Default& d : table) expected.push_back(d.key);
    expected.push_back("Language");
    // Compares the whole list, so an extra, missing, repeated or reordered write fails.
    EXPECT_EQ(written, expected);
    for (const Default& d : table) {
        SCOPED_TRACE(d.key);
        ASSERT_TRUE(prefs().hasKey(d.key));
        const engine::Prefs::Value v = prefs().values().at(d.key);
        EXPECT_EQ(v.isFloat, d.value == -1);
        if (d.value == -1)
            EXPECT_EQ(v.f, 0.0f);
        else
            EXPECT_EQ(v.i, d.value);
    }
    // French, as set in SetUp, has index 4.
    EXPECT_EQ(prefs().getInt("Language"), 4);
    EXPECT_TRUE(game::GDPRActivator::showGDPR);
    // The launch start and the notification scheduler's first timer tick.
    EXPECT_EQ(notes.cancelAllDisplayedCount(), 2);
    EXPECT_EQ(engine().time().targetFrameRate, 60);
    // The launch itself leaves this key unset, which is why the next launch counts as a first
    // start again.
    EXPECT_FALSE(prefs().hasKey("FirstStart"));
}

TEST_F(Launch, UntilTheConsentIsAnsweredEveryLaunchStartsAfresh) {
    load("Launch", 1);
    prefs().setInt("Coins", 300);
    restart();
    load("Launch", 1);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().getInt("Coins", -1), 0);
    EXPECT_TRUE(game::GDPRActivator::showGDPR);
}

TEST_F(Launch, AfterTheConsentNothingIsWritten) {
    prefs().setInt("FirstStart", 1);
    prefs().setInt("Coins", 300);
    load("Launch", 1);
    EXPECT_EQ(prefs().getInt("Coins"), 300);
    EXPECT_FALSE(prefs().hasKey("Language"));
    EXPECT_FALSE(prefs().hasKey("Hair"));
    EXPECT_FALSE(game::GDPRActivator::showGDPR);
}

// Stored values above 3 come down to 3, while 3 and 0 stay as they are. FirstStart is set so that
// the first-start defaults play no part.
TEST_F(Launch, TheInterstitialCounterIsCappedAtThree) {
    for (auto [stored, after] : {std::pair{7, 3}, {4, 3}, {3, 3}, {0, 0}}) {
        restart();
        prefs().setInt("FirstStart", 1);
        prefs().setInt("ADReady", stored);
        load("Launch", 1);
        EXPECT_EQ(prefs().getInt("ADReady"), after) << stored;
    }
}

// A language without an index of its own, such as "ja", gets 0, the same as English.
TEST(LanguageIndex, FromTheSystemLanguage) {
    const std::pair<const char*, int> cases[] = {{"de", 5}, {"fr", 4}, {"it", 3}, {"es", 2},
                                                 {"pt", 1}, {"en", 0}, {"ja", 0}, {"", 0}};
    for (auto [code, index] : cases) EXPECT_EQ(SceneSwitch::languageIndex(code), index) << code;
}

TEST_F(Launch, TheOpeningAnimationLoadsTheMenuBehindTheLoadingPanel) {
    load("Launch", 1);
    engine::Object* loading = find("Canvas/Loading");
    ASSERT_NE(loading, nullptr);
    int shownAt = 0, menuAt = 0;
    // Frame 1 was played by the load. Zero in either variable means "not seen yet", and the loop
    // ends as soon as the menu is active.
    for (int f = 2; f < 300 && !menuAt; ++f) {
        frame();
        // The panel is looked up anew each frame, because it belongs to the launch scene and the
        // earlier pointer may not outlive the switch.
        if (!shownAt && find("Canvas/Loading") && find("Canvas/Loading")->activeSelf()) shownAt = f;
        if (engine().activeSceneName() == "Menu") menuAt = f;
    }
    ASSERT_GT(shownAt, 0);
    ASSERT_GT(menuAt, 0);
    // Built the frame after the request (90 %), then the end of that frame and 0.5 s of game
    // time: 30 frames; activation comes at the start of the frame after.
    EXPECT_EQ(menuAt - shownAt, 32);
}

TEST_F(Launch, TheLoadWaitsGameTime) {
    load("Launch", 1);
    auto& sw = *find("Canvas")->getComponent<SceneSwitch>();
    sw.startRoutine(sw.onSwitchScene("Menu"));
    // Stops game time but not the frames. The scene can be built meanwhile, so after the 120
    // frozen frames only the 30 frames of waiting and the activating frame remain.
    engine().time().timeScale = 0.0f;
    frames(120);
    EXPECT_EQ(engine().activeSceneName(), "Launch");
    engine().time().timeScale = 1.0f;
    frames(30);
    EXPECT_EQ(engine().activeSceneName(), "Launch");
    frames(1);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
}

TEST_F(Launch, TheFadeOverlayIsGoneHalfASecondAfterItFirstRuns) {
    load("Launch", 1);
    engine::Object& fade = engine().createObject("Fade");
    // Switched off before the component is added, so the five frames that follow must not use up
    // the fade's half second.
    fade.setActive(false);
    fade.addComponent<game::FadeIn>();
    frames(5);
    EXPECT_TRUE(engine().find("Fade"));
    fade.setActive(true);
    // Half a second is 30 frames; checking after 28 and after 31 leaves a little room around the
    // exact frame.
    frames(28);
    EXPECT_TRUE(engine().find("Fade"));
    frames(3);
    EXPECT_FALSE(engine().find("Fade"));
}

TEST(LaunchRun, AnEmptyStorePrintsTheDefaults) {
    test::TempDir dir;
    engine::SystemInfo::overrideLanguage("de");
    std::ostringstream out, err;
    // The preferences file lies in a new temporary directory, so the run finds no FirstStart key.
    auto cl = diver::CommandLine::parse({"run", "--scene", "Launch", "--frames", "5", "--json",
                                         "--prefs", dir.file("prefs.sqlite")});
    ASSERT_EQ(diver::runHeadless(cl, out, err), 0) << err.str();
    engine::SystemInfo::overrideLanguage(std::nullopt);
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["scene"], "Launch");
    const auto& p = j["prefs"];
    for (const auto& d : SceneSwitch::firstStartDefaults()) EXPECT_EQ(p[d.key], d.value) << d.key;
    EXPECT_EQ(p["Language"], 5);
    // The 30 defaults and Language: no other key may be written.
    EXPECT_EQ(p.size(), 31u);
}

}  // namespace
