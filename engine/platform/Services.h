#pragma once

#include <chrono>
#include <memory>

#include "engine/platform/MainThreadQueue.h"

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
class CurlWebClient;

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
    // Back to the desktop stand-ins; callbacks still queued are dropped.
    static void restoreDefaults();

    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Ads& ads() const { return *ads_; }
    Analytics& analytics() const { return *analytics_; }
    Notifications& notifications() const { return *notifications_; }
    Review& review() const { return *review_; }
    WebClient& webClient() const { return *webClient_; }
    MainThreadQueue& queue() { return queue_; }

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
    std::unique_ptr<CurlWebClient> curlWebClient_;
    Ads* ads_ = nullptr;
    Analytics* analytics_ = nullptr;
    Notifications* notifications_ = nullptr;
    Review* review_ = nullptr;
    WebClient* webClient_ = nullptr;
};

}  // namespace engine
