#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine {

// Notifications for tests: keeps the schedule as the device would and records every call.
class FakeNotifications : public Notifications {
  public:
    void registerChannel(const NotificationChannel& channel) override {
        channels_.push_back(channel);
    }
    void schedule(const Notification& notification) override;
    void cancelScheduled(int id) override;
    void cancelAllScheduled() override;
    void cancelAllDisplayed() override { ++cancelAllDisplayedCount_; }

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // What is scheduled now, by id.
    const std::map<int, Notification>& scheduled() const { return scheduled_; }
    // Every notification ever sent, in order.
    const std::vector<Notification>& sent() const { return sent_; }
    const std::vector<int>& cancelledIds() const { return cancelledIds_; }
    int cancelAllScheduledCount() const { return cancelAllScheduledCount_; }
    int cancelAllDisplayedCount() const { return cancelAllDisplayedCount_; }

  private:
    std::vector<NotificationChannel> channels_;
    std::map<int, Notification> scheduled_;
    std::vector<Notification> sent_;
    std::vector<int> cancelledIds_;
    int cancelAllScheduledCount_ = 0;
    int cancelAllDisplayedCount_ = 0;
};

}  // namespace engine
