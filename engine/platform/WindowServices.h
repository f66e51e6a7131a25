#pragma once

#include <memory>

namespace engine {

class WindowAds;
class LibnotifyNotifications;
class FileAnalytics;

// The outside services of the game played in a window: the ad placeholder cards, the desktop's
// notifications and the analytics log file, in place while this lives. Headless runs keep the
// log-only stand-ins.
class WindowServices {
  public:
    WindowServices();
    ~WindowServices();
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

  private:
    std::unique_ptr<WindowAds> ads_;
    std::unique_ptr<LibnotifyNotifications> notifications_;
    std::unique_ptr<FileAnalytics> analytics_;
};

}  // namespace engine
