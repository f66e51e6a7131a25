#pragma once

#include <chrono>
#include <string>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

// A local notification; a new one replaces a scheduled one with the same id.
struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;  // empty: none
    std::chrono::system_clock::time_point fireTime;
    std::string channel;
};

// The device's local notification service.
class Notifications {
  public:
    virtual ~Notifications();

    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void schedule(const Notification& notification) = 0;
    virtual void cancelScheduled(int id) = 0;
    virtual void cancelAllScheduled() = 0;
    virtual void cancelAllDisplayed() = 0;

    // Once per frame, for stand-ins that deliver on their own.
    virtual void poll(std::chrono::system_clock::time_point now) { (void)now; }
};

// What a desktop notification is given for an icon name: the whole path of
// <dataDir>/icons/<name>.png when that file exists (the desktop runs in another folder), else the
// name, for the desktop's icon theme.
std::string desktopIcon(const std::string& dataDir, const std::string& name);

}  // namespace engine
