#pragma once

#include <chrono>
#include <memory>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceLog.h"

namespace engine {

class Ads;
class Analytics;
class Notifications;
class Review;
class WebClient;
class DesktopAds;
class DesktopAnalytics;
class DesktopNotifications;
class DesktopReview;
class ModuleWebClient;
class RecordingAds;
class RecordingAnalytics;
class RecordingNotifications;
class RecordingReview;
class RecordingWebClient;

// The outside services of the running game: the desktop stand-ins unless a test installed others.
class Services {
  public:
    // Services that install() puts in place; a null entry keeps the one in place. The caller owns
    // them and keeps them alive until restoreDefaults(). Build them on instance().queue().
    struct Set {
        Ads* ads = nullptr;
        Analytics* analytics = nullptr;
        Notifications* notifications = nullptr;
        Review* review = nullptr;
        WebClient* webClient = nullptr;
    };

    static Services& instance();
    static void install(const Set& set);
    // The services in place behind the logging front, for putting them back after an install.
    static Set installed();
    // Back to the desktop stand-ins; callbacks still queued are dropped.
    static void restoreDefaults();

    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The services as the game calls them: each passes its calls on to the one installed and
    // writes them to the log.
    Ads& ads() const;
    Analytics& analytics() const;
    Notifications& notifications() const;
    Review& review() const;
    WebClient& webClient() const;
    MainThreadQueue& queue() { return queue_; }
    // Every call to the services, pages opened included, while it records.
    ServiceLog& log() { return log_; }

    // Once per frame: the web transfers, the ads and notification stand-ins, then every callback
    // that arrived, in order.
    void poll(std::chrono::system_clock::time_point now);

  private:
    Services();
    void useDesktop();

    MainThreadQueue queue_;
    std::unique_ptr<DesktopAds> desktopAds_;
    std::unique_ptr<DesktopAnalytics> desktopAnalytics_;
    std::unique_ptr<DesktopNotifications> desktopNotifications_;
    std::unique_ptr<DesktopReview> desktopReview_;
    std::unique_ptr<ModuleWebClient> desktopWebClient_;
    Ads* ads_ = nullptr;
    Analytics* analytics_ = nullptr;
    Notifications* notifications_ = nullptr;
    Review* review_ = nullptr;
    WebClient* webClient_ = nullptr;
    ServiceLog log_;
    std::unique_ptr<RecordingAds> recordingAds_;
    std::unique_ptr<RecordingAnalytics> recordingAnalytics_;
    std::unique_ptr<RecordingNotifications> recordingNotifications_;
    std::unique_ptr<RecordingReview> recordingReview_;
    std::unique_ptr<RecordingWebClient> recordingWebClient_;
};

}  // namespace engine
