/*
 * Checks which reminders are scheduled when the app is paused, in which language, and how a 5
 * second timer withdraws them while the app is in use. The launch scene brings the scheduler; the
 * tests send pause and resume through the engine and read the fake's scheduled and sent
 * notifications and its counts of cancel calls. Ids 1 to 3 are the reminders to come back and id 4
 * is the gift. The timer checks compare a count before and after a stretch of frames, with 300
 * frames to one period.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/SystemInfo.h"
#include "game/services/NotificationManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using game::NotificationManager;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::system_clock;

class Notifications : public servicestest::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::SystemInfo::overrideLanguage("de");
    }
    void TearDown() override {
        // The override is static, so without this the language would carry over into later tests.
        engine::SystemInfo::overrideLanguage(std::nullopt);
        ServicesFixture::TearDown();
    }
    // Launches (the first start turns notifications on) and pauses the app.
    system_clock::time_point launchAndPause() {
        rt->loadScene("Launch");
        frames(10);
        // Read before the pause is sent, because the reminders' fire times are measured from this
        // moment.
        const auto at = engine().clock().now();
        engine().sendApplicationPause(true);
        return at;
    }
    // Throws when nothing is scheduled under the id, so a missing notification fails the test.
    const engine::Notification& scheduled(int id) { return notes->scheduled().at(id); }
    // The fire time's distance from the moment of the pause, to the second.
    static long long secondsAfter(const engine::Notification& n, system_clock::time_point at) {
        // Rounding absorbs small differences between the two clock readings: 86399.9 seconds still
        // count as 86400, where cutting off would give 86399.
        return std::chrono::round<std::chrono::seconds>(n.fireTime - at).count();
    }
};

TEST_F(Notifications, APauseSchedulesTheThreeRemindersAndTheGiftInTheSystemLanguage) {
    const auto at = launchAndPause();
    // With notifications off the scheduler cancels everything, so a count of 0 shows that the
    // unset preference was not taken for off.
    EXPECT_EQ(notes->cancelAllScheduledCount(), 0) << "the first start's defaults come first";
    ASSERT_EQ(notes->scheduled().size(), 4u);
    // In the order of the ids: one, two and three days, then half an hour for the gift. Id 3, for
    // example, is due after 72 * 3600 = 259200 seconds.
    const long long expected[] = {24 * 3600, 48 * 3600, 72 * 3600, 30 * 60};
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(secondsAfter(scheduled(id), at), expected[id - 1]) << id;
        EXPECT_EQ(scheduled(id).channel, "channel_id");
        EXPECT_EQ(scheduled(id).smallIcon, "icon_small");
        EXPECT_EQ(scheduled(id).largeIcon, id == 4 ? "icon_gift" : "") << id;
    }
    EXPECT_EQ(scheduled(1).title, "Komm zurück!");
    EXPECT_EQ(scheduled(1).text, "Mache akrobatische und stylische Tricks in das Wasser");
    EXPECT_EQ(scheduled(3).title, "Wir vermissen dich!");
    EXPECT_EQ(scheduled(4).title, "Geschenk Belohnung!");
    EXPECT_EQ(scheduled(4).text, "Deine Belohnung wartet auf dich");
    ASSERT_EQ(notes->channels().size(), 1u);
    EXPECT_EQ(notes->channels()[0].name, "Default Channel");
    EXPECT_EQ(notes->channels()[0].description, "Generic notifications");
    EXPECT_EQ(notes->channels()[0].importance, 3);
}

TEST_F(Notifications, TheTimerStandsStillWhileTheAppIsAwayAndRunsOnRealSeconds) {
    launchAndPause();  // 10 frames in, some 290 frames before the timer resets again
    const int cleared = notes->cancelAllDisplayedCount();
    // This is three full periods, so a timer that went on during the pause would have cleared
    // three times.
    frames(900);
    EXPECT_EQ(notes->cancelAllDisplayedCount(), cleared) << "away, the timer stands still";
    EXPECT_EQ(notes->scheduled().size(), 4u) << "the reminders of the pause stay";
    engine().sendApplicationPause(false);
    EXPECT_EQ(notes->scheduled().size(), 4u) << "the resume schedules them again";
    // The dive's pause button stops game time only.
    engine().time().timeScale = 0.0f;
    // Ten frames ran before the pause and the 900 away do not count. These make 295, just short of
    // 300, and the next ten make 305 and pass it.
    frames(285);
    EXPECT_EQ(notes->scheduled().size(), 4u);
    frames(10);
    EXPECT_EQ(notes->scheduled().size(), 1u) << "the rest of the 5 s withdraws them";
    // The timer withdraws ids 1 to 3 and leaves the gift's reminder in place.
    EXPECT_TRUE(notes->scheduled().count(4));
    // One of the two is the timer running out; the full period that follows adds one more.
    EXPECT_EQ(notes->cancelAllDisplayedCount(), cleared + 2);
    frames(300);
    EXPECT_EQ(notes->cancelAllDisplayedCount(), cleared + 3);
}

TEST_F(Notifications, OtherLanguagesTakeTheirRowAndTheRestEnglish) {
    // Here ja plays the language without a row of its own, which gets the English text.
    const std::pair<const char*, const char*> cases[] = {
        {"pt", "Volte!"},   {"es", "¡Regresar!"}, {"it", "Ritorno!"},
        {"fr", "Revenir!"}, {"en", "Come back!"}, {"ja", "Come back!"}};
    for (auto [code, title] : cases) {
        // Each language gets a new run with fresh fakes, so the title read below cannot be left
        // over from the one before.
        relaunch();
        engine::SystemInfo::overrideLanguage(code);
        launchAndPause();
        EXPECT_EQ(scheduled(1).title, title) << code;
    }
}

TEST_F(Notifications, WhileTheGiftCountsDownAPauseLeavesItsReminderAlone) {
    rt->loadScene("Launch");
    frames(10);
    NotificationManager& scheduler = *NotificationManager::find();
    // Puts the scheduler in the state of a running gift countdown, in which a pause must not set
    // the gift's reminder again.
    scheduler.normalTime = false;
    const auto at = engine().clock().now();
    scheduler.onSendGiftNotification(
        std::chrono::duration_cast<NotificationManager::Ticks>(hours(5)));
    EXPECT_EQ(secondsAfter(scheduled(4), at), 5 * 3600);
    engine().sendApplicationPause(true);
    EXPECT_EQ(notes->scheduled().size(), 4u);
    // Still 18000 seconds; setting it again at the pause would have given 30 * 60 = 1800.
    EXPECT_EQ(secondsAfter(scheduled(4), at), 5 * 3600);
}

TEST_F(Notifications, SwitchedOffNothingIsScheduledAndTheTimerCancelsEverything) {
    rt->loadScene("Launch");
    frames(10);
    NotificationManager& scheduler = *NotificationManager::find();
    // Schedules one notification while they are still switched on, so that the cancelling has
    // something to remove.
    scheduler.onSendGiftNotification(NotificationManager::Ticks::zero());
    ASSERT_EQ(notes->scheduled().size(), 1u);
    prefs().setInt("Notification", 0);
    // Sent notifications stay counted after a cancel, so this also reveals one that was sent and
    // withdrawn at once.
    const size_t sent = notes->sent().size();
    engine().sendApplicationPause(true);
    engine().sendApplicationPause(false);
    scheduler.onSendGiftNotification(NotificationManager::Ticks::zero());
    EXPECT_EQ(notes->sent().size(), sent);
    EXPECT_TRUE(notes->scheduled().empty());
    const int cancelled = notes->cancelAllScheduledCount();
    frames(300);
    // One period passes, and with notifications off the timer uses it to cancel everything once.
    EXPECT_EQ(notes->cancelAllScheduledCount(), cancelled + 1);
}

TEST_F(Notifications, ALaterLaunchSceneLeavesOneSchedulerAndOneTimer) {
    rt->loadScene("Launch");
    frames(10);
    NotificationManager* first = NotificationManager::find();
    rt->loadScene("Launch");
    frames(5);
    // The same object as before, so the scheduler of the second launch scene gave way to the
    // first.
    EXPECT_EQ(NotificationManager::find(), first);
    EXPECT_EQ(notes->channels().size(), 1u);
    const int cleared = notes->cancelAllDisplayedCount();
    frames(300);
    // The launch start clears once more by itself; the timer adds exactly one.
    EXPECT_EQ(notes->cancelAllDisplayedCount() - cleared, 1);
    engine().sendApplicationPause(true);
    // One set of four. A second scheduler answering the same pause would have made it eight.
    EXPECT_EQ(notes->sent().size(), 4u);
}

}  // namespace
