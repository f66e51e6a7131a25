/*
 * Schedules the reminders through the platform's notification service and takes them back. The
 * first scheduler to reach start() survives scene changes and runs a routine that resets the
 * notifications at a fixed interval. A pause callback, on leaving as well as on returning, first
 * resets and then schedules afresh, counting from the current time. The player's notification
 * switch is read at each of these steps, so a change takes effect at the next one.
 */
#include "game/services/NotificationManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Profile.h"
#include "game/common/Statics.h"
#include "game/services/NotificationSettings.h"

namespace game {

DIVER_COMPONENT(NotificationManager);
DIVER_STATICS(NotificationManager);

namespace {

constexpr int kGiftId = 4;

engine::Notifications& service() {
    return engine::Services::instance().notifications();
}

bool allowed() {
    return Profile().switchValue(Profile::Switch::notification) == 1;
}

std::chrono::system_clock::time_point now() {
    return engine::wallClock().now();
}

// The clock of real-time waits, which never goes back.
double runSeconds() {
    return engine::wallClock().seconds();
}

}  // namespace

void NotificationManager::awake() {
    // A later scene's copy goes as soon as it arrives, so nothing reaches it.
    if (isActive) removeCopy();
}

// isActive is set only here, so two copies that wake together both pass awake(); the second is
// caught by this check.
void NotificationManager::start() {
    if (isActive) {
        removeCopy();
        return;
    }
    isActive = true;
    kept_ = this;
    engine().dontDestroyOnLoad(object());
    startRoutine(resetTimer());
    service().registerChannel(NotificationSettings::shared().channel);
}

void NotificationManager::removeCopy() {
    object().setActive(false);
    engine().destroy(object());
}

NotificationManager* NotificationManager::find() {
    return kept_.get();
}

// Resets before the first wait. The period is read once, when the routine begins.
engine::Routine NotificationManager::resetTimer() {
    const double period = NotificationSettings::shared().resetSeconds;
    for (;;) {
        resetNotification();
        // Real seconds of the running app: a pause moves the deadline on by its length.
        nextReset_ = runSeconds() + period;
        co_await engine::until([this] { return !pausedAt_ && runSeconds() >= nextReset_; });
    }
}

void NotificationManager::resetNotification() {
    service().cancelAllDisplayed();
    if (!allowed()) {
        service().cancelAllScheduled();
        return;
    }
    // The gift reminder, id 4, is left pending; only a switched-off setting withdraws it too.
    for (int id : {1, 2, 3}) service().cancelScheduled(id);
}

void NotificationManager::onApplicationPause(bool paused) {
    if (paused && !pausedAt_) pausedAt_ = runSeconds();
    if (!paused && pausedAt_) {
        // With the reset due at second 15, a pause from 12 to 40 moves it to 43, so the 3 seconds
        // that were left are still waited.
        nextReset_ += runSeconds() - *pausedAt_;
        pausedAt_.reset();
    }
    // Must come before the scheduling below, or it would withdraw the reminders just set.
    resetNotification();
    if (!allowed()) return;
    onSendStandardNotification();
    if (normalTime) onSendGiftNotification(Ticks::zero());
}

void NotificationManager::onSendStandardNotification() {
    const NotificationSettings& settings = NotificationSettings::shared();
    const auto& texts = settings.textsFor(engine::SystemInfo::language()).comeBack;
    // Read once, so the three delays count from the same moment.
    const auto at = now();
    for (int i = 0; i < 3; ++i) {
        engine::Notification n;
        n.id = i + 1;
        n.title = texts[i].title;
        n.text = texts[i].text;
        n.smallIcon = settings.smallIcon;
        n.fireTime = at + std::chrono::hours(settings.comeBackHours[i]);
        n.channel = settings.channel.id;
        service().schedule(n);
    }
}

void NotificationManager::onSendGiftNotification(Ticks fireTime) {
    if (!allowed()) return;
    const NotificationSettings& settings = NotificationSettings::shared();
    service().cancelScheduled(kGiftId);
    const auto& text = settings.textsFor(engine::SystemInfo::language()).gift;
    engine::Notification n;
    n.id = kGiftId;
    n.title = text.title;
    n.text = text.text;
    n.smallIcon = settings.smallIcon;
    n.largeIcon = settings.giftIcon;
    // fireTime counts only while normalTime is false; otherwise the configured minutes do, 30 of
    // them being 18,000,000,000 ticks.
    const auto span =
        normalTime ? std::chrono::duration_cast<Ticks>(std::chrono::minutes(settings.giftMinutes))
                   : fireTime;
    n.fireTime = now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(span);
    n.channel = settings.channel.id;
    service().schedule(n);
}

}  // namespace game
