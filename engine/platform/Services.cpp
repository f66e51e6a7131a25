/*
 * Keeps one slot per outside service and a recorder in front of each slot. Callers receive the
 * recorder, which follows its slot at the moment of each call, so swapping a slot also redirects
 * references handed out earlier. Installing and restoring therefore only rewrite slots, and poll()
 * moves the services on before running the callbacks they queued.
 */
#include "engine/platform/Services.h"

#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopReview.h"
#include "engine/platform/ModuleWebClient.h"
#include "engine/platform/ServiceRecorders.h"

namespace engine {

// The recorders bind to the slots by reference while these are still null; useDesktop() fills them
// before a call can pass through. The desktop services take queue_, which is declared ahead of
// them and so outlives them.
Services::Services()
    : desktopAds_(std::make_unique<DesktopAds>(queue_)),
      desktopAnalytics_(std::make_unique<DesktopAnalytics>(queue_)),
      desktopNotifications_(std::make_unique<DesktopNotifications>()),
      desktopReview_(std::make_unique<DesktopReview>(queue_)),
      desktopWebClient_(std::make_unique<ModuleWebClient>()),
      recordingAds_(std::make_unique<RecordingAds>(ads_, log_)),
      recordingAnalytics_(std::make_unique<RecordingAnalytics>(analytics_, log_)),
      recordingNotifications_(std::make_unique<RecordingNotifications>(notifications_, log_)),
      recordingReview_(std::make_unique<RecordingReview>(review_, log_)),
      recordingWebClient_(std::make_unique<RecordingWebClient>(webClient_, log_)) {
    useDesktop();
}

Ads& Services::ads() const {
    return *recordingAds_;
}
Analytics& Services::analytics() const {
    return *recordingAnalytics_;
}
Notifications& Services::notifications() const {
    return *recordingNotifications_;
}
Review& Services::review() const {
    return *recordingReview_;
}
WebClient& Services::webClient() const {
    return *recordingWebClient_;
}

void Services::useDesktop() {
    ads_ = desktopAds_.get();
    analytics_ = desktopAnalytics_.get();
    notifications_ = desktopNotifications_.get();
    review_ = desktopReview_.get();
    webClient_ = desktopWebClient_.get();
}

// Defaulted here because unique_ptr needs complete types to delete, and the header only
// forward-declares them.
Services::~Services() = default;

Services& Services::instance() {
    static Services services;
    return services;
}

void Services::install(const Set& set) {
    Services& s = instance();
    if (set.ads) s.ads_ = set.ads;
    if (set.analytics) s.analytics_ = set.analytics;
    if (set.notifications) s.notifications_ = set.notifications;
    if (set.review) s.review_ = set.review;
    if (set.webClient) s.webClient_ = set.webClient;
}

// No entry is null, since the constructor fills the slots and install() skips nulls; passing the
// result to install() therefore puts back all five.
Services::Set Services::installed() {
    const Services& s = instance();
    return {s.ads_, s.analytics_, s.notifications_, s.review_, s.webClient_};
}

void Services::restoreDefaults() {
    Services& s = instance();
    s.useDesktop();
    // Callbacks still queued belong to services that may be gone by now.
    s.queue_.clear();
}

void Services::poll(std::chrono::system_clock::time_point now) {
    // The web client is polled through its recorder, which is where finished requests get logged.
    // The ads and notification recorders would merely forward, so their slots are polled directly.
    recordingWebClient_->poll();
    ads_->poll();
    notifications_->poll(now);
    queue_.drain();
}

}  // namespace engine
