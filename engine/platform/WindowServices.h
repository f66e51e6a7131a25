#pragma once

#include <memory>
#include <string>

namespace engine {

class WindowAds;
class Notifications;
class FileAnalytics;

// The outside services of the game played in a window: the ad placeholder cards, the desktop's
// notifications and the analytics log file, in place while this lives. Headless runs keep the
// log-only stand-ins. Reminders become systemd user timers where a user manager answers, and
// otherwise stay in the game, shown only while it runs. The notification icons are files in the
// data folder; without the notifications module they are only logged.
class WindowServices {
  public:
    explicit WindowServices(const std::string& dataDir);
    ~WindowServices();
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

  private:
    std::unique_ptr<WindowAds> ads_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<FileAnalytics> analytics_;
};

}  // namespace engine
