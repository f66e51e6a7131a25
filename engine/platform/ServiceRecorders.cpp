/*
 * Writes service calls to the shared log and passes them to the installed service. An entry is
 * written before the call goes on, so whatever the service does in answer comes after it; only the
 * creation of an ad is written afterwards. The ads recorder keeps the unit behind each handle,
 * because later calls carry the handle alone. The web recorder also holds unfinished requests, to
 * log their outcome from its poll.
 */
#include "engine/platform/ServiceRecorders.h"

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/platform/WebAddress.h"

namespace engine {

using Json = ServiceLog::Json;

// The unit field is present even when empty; request appears only for the load calls, which pass a
// pointer.
void RecordingAds::record(const std::string& call, const std::string& unit,
                          const AdRequest* request) {
    Json details = {{"unit", unit}};
    if (request) details["request"] = request->extras;
    log_.record("ads", call, details);
}

void RecordingAds::initialize(std::function<void()> onInitialized) {
    log_.record("ads", "initialize");
    inner_->initialize(std::move(onInitialized));
}

AdHandle RecordingAds::createBanner(const std::string& adUnitId, BannerSize size,
                                    AdPosition position) {
    // The handle comes from the service, so the banner has to exist before its unit can be stored
    // under it.
    const AdHandle h = inner_->createBanner(adUnitId, size, position);
    units_[h] = adUnitId;
    record("createBanner", adUnitId);
    return h;
}

void RecordingAds::loadBanner(AdHandle banner, const AdRequest& request) {
    // A handle with no stored unit is logged with an empty one, and the call still goes on.
    record("loadBanner", units_[banner], &request);
    inner_->loadBanner(banner, request);
}

void RecordingAds::showBanner(AdHandle banner) {
    record("showBanner", units_[banner]);
    inner_->showBanner(banner);
}

void RecordingAds::hideBanner(AdHandle banner) {
    record("hideBanner", units_[banner]);
    inner_->hideBanner(banner);
}

void RecordingAds::destroyBanner(AdHandle banner) {
    // Logged before the erase, as the entry needs the unit stored for this handle.
    record("destroyBanner", units_[banner]);
    units_.erase(banner);
    inner_->destroyBanner(banner);
}

AdHandle RecordingAds::createInterstitial(const std::string& adUnitId,
                                          InterstitialListener listener) {
    const AdHandle h = inner_->createInterstitial(adUnitId, std::move(listener));
    units_[h] = adUnitId;
    record("createInterstitial", adUnitId);
    return h;
}

void RecordingAds::loadInterstitial(AdHandle interstitial, const AdRequest& request) {
    record("loadInterstitial", units_[interstitial], &request);
    inner_->loadInterstitial(interstitial, request);
}

bool RecordingAds::isInterstitialLoaded(AdHandle interstitial) const {
    return inner_->isInterstitialLoaded(interstitial);
}

void RecordingAds::showInterstitial(AdHandle interstitial) {
    record("showInterstitial", units_[interstitial]);
    inner_->showInterstitial(interstitial);
}

void RecordingAds::destroyInterstitial(AdHandle interstitial) {
    record("destroyInterstitial", units_[interstitial]);
    units_.erase(interstitial);
    inner_->destroyInterstitial(interstitial);
}

// Only wires callbacks, so it is passed on without an entry.
void RecordingAds::setRewardedVideoListener(RewardedVideoListener listener) {
    inner_->setRewardedVideoListener(std::move(listener));
}

void RecordingAds::loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) {
    // Showing names no unit, so the last one asked for is kept for that entry. A show before any
    // load logs an empty unit.
    rewardedUnit_ = adUnitId;
    record("loadRewardedVideo", adUnitId, &request);
    inner_->loadRewardedVideo(request, adUnitId);
}

bool RecordingAds::isRewardedVideoLoaded() const {
    return inner_->isRewardedVideoLoaded();
}

void RecordingAds::showRewardedVideo() {
    record("showRewardedVideo", rewardedUnit_);
    inner_->showRewardedVideo();
}

void RecordingAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    log_.record("analytics", "checkAndFixDependencies");
    inner_->checkAndFixDependencies(std::move(onDone));
}

void RecordingAnalytics::setCollectionEnabled(bool enabled) {
    log_.record("analytics", "setCollectionEnabled", {{"enabled", enabled}});
    inner_->setCollectionEnabled(enabled);
}

void RecordingAnalytics::logEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an object so that an event without parameters logs {} and not null. A repeated
    // name keeps its last value here: level 1 followed by level 2 logs 2, while the service gets
    // the whole list.
    Json params = Json::object();
    for (const AnalyticsParameter& p : parameters) params[p.name] = p.value;
    log_.record("analytics", "logEvent", {{"name", name}, {"parameters", params}});
    inner_->logEvent(name, parameters);
}

void RecordingNotifications::registerChannel(const NotificationChannel& channel) {
    log_.record("notifications", "registerChannel", {{"id", channel.id}, {"name", channel.name}});
    inner_->registerChannel(channel);
}

// The entry leaves out both icon names, though the service still receives them.
void RecordingNotifications::schedule(const Notification& n) {
    log_.record("notifications", "schedule",
                {{"id", n.id},
                 {"title", n.title},
                 {"text", n.text},
                 {"fireTime", formatDateTime(n.fireTime)},
                 {"channel", n.channel}});
    inner_->schedule(n);
}

void RecordingNotifications::cancelScheduled(int id) {
    log_.record("notifications", "cancelScheduled", {{"id", id}});
    inner_->cancelScheduled(id);
}

void RecordingNotifications::cancelAllScheduled() {
    log_.record("notifications", "cancelAllScheduled");
    inner_->cancelAllScheduled();
}

void RecordingNotifications::cancelAllDisplayed() {
    log_.record("notifications", "cancelAllDisplayed");
    inner_->cancelAllDisplayed();
}

// The callback is handed on untouched, so the log shows the request but not its result.
void RecordingReview::requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) {
    log_.record("review", "requestReviewFlow");
    inner_->requestReviewFlow(std::move(onDone));
}

void RecordingReview::launchReviewFlow(ReviewInfo info, std::function<void()> onDone) {
    log_.record("review", "launchReviewFlow");
    inner_->launchReviewFlow(info, std::move(onDone));
}

std::shared_ptr<WebRequest> RecordingWebClient::get(const std::string& url) {
    log_.record("web", "get", {{"url", printableAddress(url)}});
    auto request = inner_->get(url);
    // A request may come back already finished, for instance refused at once. It is logged here
    // and kept out of open_, so its outcome is not logged a second time by poll.
    if (request->isDone())
        recordOutcome(*request);
    else
        open_.push_back(request);
    return request;
}

void RecordingWebClient::poll() {
    // The service moves first, so a request it finishes in this poll is logged in the same frame.
    inner_->poll();
    // Erasing a request in the pass that logs it gives one outcome entry per get. The list shares
    // ownership, so the outcome is logged even if the caller has let go of the request.
    std::erase_if(open_, [&](const std::shared_ptr<WebRequest>& r) {
        if (!r->isDone()) return false;
        recordOutcome(*r);
        return true;
    });
}

// The status is logged either way, with the body under "answered" or the error under "failed".
void RecordingWebClient::recordOutcome(const WebRequest& r) {
    Json details = {{"url", printableAddress(r.url())}, {"status", r.statusCode()}};
    if (r.succeeded())
        details["text"] = r.text();
    else
        details["error"] = r.error();
    log_.record("web", r.succeeded() ? "answered" : "failed", details);
}

}  // namespace engine
