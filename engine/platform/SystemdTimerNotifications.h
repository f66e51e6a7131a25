#pragma once

#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine {

// Notifications handed to the user's systemd manager: each scheduled one is a transient user
// timer (`systemd-run --user --on-calendar=...`) that shows it on the desktop with `notify-send`
// at its fire time, also after the game has quit; a cancel stops the timer by its unit name. The
// programs are found on PATH and run without a shell.
class SystemdTimerNotifications : public Notifications {
  public:
    // Unit names are this and the notification's id: "diver-reminder-4".
    static constexpr const char* unitPrefix = "diver-reminder-";

    explicit SystemdTimerNotifications(std::ostream& log = std::clog, std::string dataDir = {});

    // Whether a user manager answers (`systemctl --user show-environment`).
    static bool reachable();

    void registerChannel(const NotificationChannel& channel) override;
    void schedule(const Notification& notification) override;
    void cancelScheduled(int id) override;
    void cancelAllScheduled() override;
    // The desktop closes them itself; nothing here holds one.
    void cancelAllDisplayed() override {}

    // The arguments of the program run, its exit code.
    static int run(const std::vector<std::string>& argv);
    // "2025-03-01 12:00:00 UTC"
    static std::string calendarTime(std::chrono::system_clock::time_point at);

  private:
    bool stop(const std::string& unitPattern);

    std::ostream& log_;
    std::string dataDir_;
    std::map<std::string, NotificationChannel> channels_;
    // What this run handed over, by id; an id not in here may hold a timer of an earlier run.
    std::map<int, Notification> scheduled_;
    std::map<int, bool> known_;
    bool allClear_ = false;
};

}  // namespace engine
