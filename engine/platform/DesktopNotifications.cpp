/*
 * Keeps notifications by id as they pass from scheduled to displayed, moved on by poll(). A
 * channel must be registered before anything is scheduled on it.
 */
#include "engine/platform/DesktopNotifications.h"

#include <algorithm>
#include <vector>

namespace engine {

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
}

void DesktopNotifications::schedule(const Notification& notification) {
    if (!channels_.count(notification.channel)) {
        log_ << "notifications: notification " << notification.id << " refused: channel '"
             << notification.channel << "' is not registered\n";
        return;
    }
    // Scheduling an id again replaces the waiting notification.
    scheduled_[notification.id] = notification;
}

void DesktopNotifications::poll(std::chrono::system_clock::time_point now) {
    std::vector<Notification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->second.fireTime <= now) {
            due.push_back(std::move(it->second));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // The map yields ids in ascending order, and the stable sort keeps that order for equal fire
    // times: #7 due at 2 comes before #3 and #5, both due at 5.
    std::stable_sort(due.begin(), due.end(), [](const Notification& a, const Notification& b) {
        return a.fireTime < b.fireTime;
    });
    for (auto& notification : due) {
        log_ << "notifications: [" << notification.channel << "] #" << notification.id << " \""
             << notification.title << "\": " << notification.text << "\n";
        // Moved only after the log line has read it.
        displayed_[notification.id] = std::move(notification);
    }
}

}  // namespace engine
