#pragma once

#include <iostream>
#include <map>
#include <string>

#include "engine/platform/Notifications.h"

namespace engine {

// Notifications without a device: the schedule lives in memory, and a notification that falls due
// is written to the log and counts as on display until cleared.
class DesktopNotifications : public Notifications {
  public:
    explicit DesktopNotifications(std::ostream& log = std::clog) : log_(log) {}

    void registerChannel(const NotificationChannel& channel) override;
    // A notification on a channel never registered is refused with a log line, as a device would.
    void schedule(const Notification& notification) override;
    void cancelScheduled(int id) override { scheduled_.erase(id); }
    void cancelAllScheduled() override { scheduled_.clear(); }
    void cancelAllDisplayed() override { displayed_.clear(); }

    // Shows every scheduled notification whose fire time is not after now, earliest first.
    void poll(std::chrono::system_clock::time_point now) override;

    const std::map<int, Notification>& scheduled() const { return scheduled_; }
    const std::map<int, Notification>& displayed() const { return displayed_; }

  private:
    std::ostream& log_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, Notification> scheduled_;
    std::map<int, Notification> displayed_;
};

}  // namespace engine
