#pragma once

#include <iostream>
#include <map>
#include <string>

#include "engine/platform/DesktopNotifications.h"

using NotifyNotification = struct _NotifyNotification;

namespace engine {

// Notifications through the desktop's own notification service (libnotify): the schedule is the
// desktop stand-in's, and a notification that falls due while the game runs is also shown on the
// desktop. Without a notification daemon it is only logged. An icon name is the PNG file of that
// name in the data folder's icons, or else a name of the desktop's icon theme.
class LibnotifyNotifications : public DesktopNotifications {
  public:
    // It lives in a module beside the executable, loaded by a window's services, so a headless run
    // maps none of libnotify's libraries.
    static constexpr const char* moduleFile = "diver_notify.so";

    explicit LibnotifyNotifications(std::ostream& log = std::clog, std::string dataDir = {});
    ~LibnotifyNotifications() override;
    LibnotifyNotifications(const LibnotifyNotifications&) = delete;
    LibnotifyNotifications& operator=(const LibnotifyNotifications&) = delete;

    void cancelAllDisplayed() override;
    void poll(std::chrono::system_clock::time_point now) override;

    // False when libnotify could not start; notifications are then logged only.
    bool available() const { return initialised_; }
    // What the desktop is given for an icon name: the full path of its file, or the name.
    std::string iconFor(const std::string& name) const;
    // <dataDir>/icons/<name>.png
    static std::string iconFile(const std::string& dataDir, const std::string& name) {
        return dataDir + "/icons/" + name + ".png";
    }

  private:
    void show(const Notification& notification);
    void close(int id);

    std::ostream& log_;
    std::string dataDir_;
    bool initialised_ = false;
    bool warned_ = false;
    std::map<int, NotifyNotification*> shown_;
};

// The module's entry point.
extern "C" __attribute__((visibility("default"))) Notifications* diverCreateNotifications(
    std::ostream& log, const std::string& dataDir);

}  // namespace engine
