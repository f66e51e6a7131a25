/*
 * Simulates an ad service by counting frames. A load arms a countdown in a Slot, poll() runs it
 * down and marks the slot loaded, and showing an interstitial or rewarded video uses that load up.
 * Events go out through router_, which also issues the handles, while progress is written to log_.
 * Nothing becomes loaded unless poll() keeps being called after the load.
 */
#include "engine/platform/DesktopAds.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Extras a=1 and b=2 give " (a=1, b=2)", in key order; no extras give an empty string, so the log
// line gets no empty brackets.
std::string describe(const AdRequest& request) {
    std::string text;
    for (const auto& [key, value] : request.extras) {
        text += text.empty() ? " (" : ", ";
        text += key + "=" + value;
    }
    return text.empty() ? text : text + ")";
}

}  // namespace

// A negative loadFrames becomes 0, because a negative framesLeft means "not loading" and such a
// load would never finish.
DesktopAds::DesktopAds(MainThreadQueue& queue, std::ostream& log, int loadFrames)
    : router_(queue), log_(log), loadFrames_(loadFrames < 0 ? 0 : loadFrames) {}

void DesktopAds::initialize(std::function<void()> onInitialized) {
    log_ << "ads: initialised (desktop stand-in)\n";
    // Posted, not called here, so the callback runs when the queue is drained and not inside
    // initialize().
    if (onInitialized) router_.queue().post(std::move(onInitialized));
}

// Throws std::invalid_argument for an unknown or destroyed handle; operation only names the caller
// in the message.
DesktopAds::Slot& DesktopAds::banner(AdHandle banner, const char* operation) {
    auto found = banners_.find(banner);
    if (found == banners_.end())
        throw std::invalid_argument(std::string("DesktopAds::") + operation + ": no banner " +
                                    std::to_string(banner));
    return found->second;
}

DesktopAds::Slot& DesktopAds::interstitial(AdHandle interstitial, const char* operation) {
    auto found = interstitials_.find(interstitial);
    if (found == interstitials_.end())
        throw std::invalid_argument(std::string("DesktopAds::") + operation + ": no interstitial " +
                                    std::to_string(interstitial));
    return found->second;
}

// Loading again discards an ad that was ready and restarts the countdown, so the slot counts as
// not loaded until poll() finishes it.
void DesktopAds::startLoad(Slot& slot, const AdRequest& request, const std::string& what) {
    slot.loaded = false;
    slot.framesLeft = loadFrames_;
    log_ << "ads: loading " << what << " of unit '" << slot.adUnitId << "'" << describe(request)
         << "\n";
}

AdHandle DesktopAds::createBanner(const std::string& adUnitId, BannerSize, AdPosition) {
    AdHandle handle = router_.newHandle();
    banners_[handle].adUnitId = adUnitId;
    return handle;
}

void DesktopAds::loadBanner(AdHandle handle, const AdRequest& request) {
    startLoad(banner(handle, "loadBanner"), request, "banner " + std::to_string(handle));
}

void DesktopAds::showBanner(AdHandle handle) {
    Slot& slot = banner(handle, "showBanner");
    // Remembered even before the load ends; poll() reads it to tell whether the finished banner is
    // shown.
    slot.visible = true;
    if (slot.loaded) log_ << "ads: banner " << handle << " shown\n";
}

void DesktopAds::hideBanner(AdHandle handle) {
    Slot& slot = banner(handle, "hideBanner");
    if (slot.visible && slot.loaded) log_ << "ads: banner " << handle << " hidden\n";
    slot.visible = false;
}

void DesktopAds::destroyBanner(AdHandle handle) {
    banners_.erase(handle);
}

AdHandle DesktopAds::createInterstitial(const std::string& adUnitId,
                                        InterstitialListener listener) {
    AdHandle handle = router_.addInterstitial(std::move(listener));
    interstitials_[handle].adUnitId = adUnitId;
    return handle;
}

void DesktopAds::loadInterstitial(AdHandle handle, const AdRequest& request) {
    startLoad(interstitial(handle, "loadInterstitial"), request,
              "interstitial " + std::to_string(handle));
}

// Unlike the other lookups this does not throw: an unknown or destroyed handle is simply not
// loaded.
bool DesktopAds::isInterstitialLoaded(AdHandle handle) const {
    auto found = interstitials_.find(handle);
    return found != interstitials_.end() && found->second.loaded;
}

void DesktopAds::showInterstitial(AdHandle handle) {
    Slot& slot = interstitial(handle, "showInterstitial");
    if (!slot.loaded) {
        log_ << "ads: interstitial " << handle << " is not loaded; nothing shown\n";
        return;
    }
    // One load pays for one show; the next show needs a new loadInterstitial().
    slot.loaded = false;
    log_ << "ads: interstitial " << handle << " shown and closed\n";
    router_.interstitialOpened(handle);
    router_.interstitialClosed(handle);
}

void DesktopAds::destroyInterstitial(AdHandle handle) {
    interstitials_.erase(handle);
    router_.removeInterstitial(handle);
}

void DesktopAds::setRewardedVideoListener(RewardedVideoListener listener) {
    router_.setRewardedVideoListener(std::move(listener));
}

void DesktopAds::loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) {
    rewarded_.adUnitId = adUnitId;
    startLoad(rewarded_, request, "rewarded video");
}

bool DesktopAds::isRewardedVideoLoaded() const {
    return rewarded_.loaded;
}

void DesktopAds::showRewardedVideo() {
    if (!startRewardedVideo()) {
        log_ << "ads: rewarded video is not loaded; nothing shown\n";
        router_.rewardedVideoFailedToShow(
            "DesktopAds::showRewardedVideo: no rewarded video loaded");
        return;
    }
    endRewardedVideo();
}

// Uses the load up and reports the opening. Each true result should be followed by one
// endRewardedVideo(), which does not check that a video was started.
bool DesktopAds::startRewardedVideo() {
    if (!rewarded_.loaded) return false;
    rewarded_.loaded = false;
    log_ << "ads: rewarded video shown\n";
    router_.rewardedVideoOpened();
    return true;
}

void DesktopAds::endRewardedVideo() {
    log_ << "ads: rewarded video: reward granted, closed\n";
    // The reward is reported before the close, so a listener already knows about it when onClosed
    // arrives.
    router_.rewardedVideoEarned("Reward", 1.0);
    router_.rewardedVideoClosed();
}

void DesktopAds::poll() {
    // Returns true once per load, on the poll that completes it. With framesLeft 2 the first poll
    // leaves 1 and returns false; the second reaches 0, sets -1 and loaded, and returns true. A
    // load of 0 frames completes on the next poll.
    auto countDown = [](Slot& slot) {
        if (slot.framesLeft < 0) return false;
        if (slot.framesLeft > 0) --slot.framesLeft;
        if (slot.framesLeft > 0) return false;
        slot.framesLeft = -1;
        slot.loaded = true;
        return true;
    };
    // Banners have no listener, so their end of loading is only logged.
    for (auto& [handle, slot] : banners_) {
        if (!countDown(slot)) continue;
        log_ << "ads: banner " << handle << (slot.visible ? " loaded and shown\n" : " loaded\n");
    }
    for (auto& [handle, slot] : interstitials_) {
        if (!countDown(slot)) continue;
        log_ << "ads: interstitial " << handle << " loaded\n";
        router_.interstitialLoaded(handle);
    }
    if (countDown(rewarded_)) {
        log_ << "ads: rewarded video loaded\n";
        router_.rewardedVideoLoaded();
    }
}

}  // namespace engine
