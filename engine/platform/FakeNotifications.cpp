/*
 * Keeps the current schedule apart from the history of calls, so a cancelled or replaced
 * notification still shows in sent().
 */
#include "engine/platform/FakeNotifications.h"

namespace engine {

void FakeNotifications::schedule(const Notification& notification) {
    scheduled_[notification.id] = notification;
    sent_.push_back(notification);
}

void FakeNotifications::cancelScheduled(int id) {
    // An id that is not scheduled is still recorded as cancelled.
    scheduled_.erase(id);
    cancelledIds_.push_back(id);
}

void FakeNotifications::cancelAllScheduled() {
    scheduled_.clear();
    ++cancelAllScheduledCount_;
}

}  // namespace engine
