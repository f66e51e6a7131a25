/*
 * Records the calls made on the ad interface and lets a test raise the service's events by hand.
 * Calls and the loaded and visible flags sit behind one mutex, so tests may fire from other
 * threads. A fire method first updates the flag it affects, if there is one, then lets go of the
 * mutex and passes the event to the router. Load calls change no flag: an ad counts as loaded only
 * once its loaded event is fired.
 */
#include "engine/platform/FakeAds.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

// Takes the mutex itself, so it must be called without it: std::mutex is not recursive, and a
// caller already holding it would lock twice. That is why the methods below record first and lock
// afterwards.
void FakeAds::record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void FakeAds::initialize(std::function<void()> onInitialized) {
    record({"initialize"});
    std::lock_guard lock(mutex_);
    // Held back until fireInitialized(). An empty callback is stored too and skipped there.
    onInitialized_.push_back(std::move(onInitialized));
}

AdHandle FakeAds::createBanner(const std::string& adUnitId, BannerSize, AdPosition) {
    AdHandle handle = router_.newHandle();
    record({"createBanner", handle, adUnitId});
    std::lock_guard lock(mutex_);
    // A new banner counts as visible from the start, before any load.
    bannerVisible_[handle] = true;
    return handle;
}

void FakeAds::loadBanner(AdHandle banner, const AdRequest& request) {
    record({"loadBanner", banner, "", request});
}

void FakeAds::showBanner(AdHandle banner) {
    record({"showBanner", banner});
    std::lock_guard lock(mutex_);
    // The count check keeps the subscript from adding an entry for a banner that was never created
    // or is already destroyed.
    if (bannerVisible_.count(banner)) bannerVisible_[banner] = true;
}

void FakeAds::hideBanner(AdHandle banner) {
    record({"hideBanner", banner});
    std::lock_guard lock(mutex_);
    if (bannerVisible_.count(banner)) bannerVisible_[banner] = false;
}

void FakeAds::destroyBanner(AdHandle banner) {
    record({"destroyBanner", banner});
    std::lock_guard lock(mutex_);
    bannerVisible_.erase(banner);
}

AdHandle FakeAds::createInterstitial(const std::string& adUnitId, InterstitialListener listener) {
    AdHandle handle = router_.addInterstitial(std::move(listener));
    record({"createInterstitial", handle, adUnitId});
    std::lock_guard lock(mutex_);
    // Creates the entry that the fire methods look for; without one they leave the flags alone.
    interstitialLoaded_[handle] = false;
    lastInterstitial_ = handle;
    return handle;
}

void FakeAds::loadInterstitial(AdHandle interstitial, const AdRequest& request) {
    record({"loadInterstitial", interstitial, "", request});
}

bool FakeAds::isInterstitialLoaded(AdHandle interstitial) const {
    std::lock_guard lock(mutex_);
    auto found = interstitialLoaded_.find(interstitial);
    return found != interstitialLoaded_.end() && found->second;
}

void FakeAds::showInterstitial(AdHandle interstitial) {
    record({"showInterstitial", interstitial});
    std::lock_guard lock(mutex_);
    auto found = interstitialLoaded_.find(interstitial);
    // Showing does not check that the ad was loaded; the call is recorded either way.
    if (found != interstitialLoaded_.end()) found->second = false;
}

void FakeAds::destroyInterstitial(AdHandle interstitial) {
    record({"destroyInterstitial", interstitial});
    // Runs before the lock is taken, so the mutex is not held during the router call.
    router_.removeInterstitial(interstitial);
    std::lock_guard lock(mutex_);
    interstitialLoaded_.erase(interstitial);
}

void FakeAds::setRewardedVideoListener(RewardedVideoListener listener) {
    record({"setRewardedVideoListener"});
    router_.setRewardedVideoListener(std::move(listener));
}

void FakeAds::loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) {
    // Rewarded video has no handle, so 0 fills that field.
    record({"loadRewardedVideo", 0, adUnitId, request});
}

bool FakeAds::isRewardedVideoLoaded() const {
    std::lock_guard lock(mutex_);
    return rewardedLoaded_;
}

void FakeAds::showRewardedVideo() {
    record({"showRewardedVideo"});
    std::lock_guard lock(mutex_);
    rewardedLoaded_ = false;
}

void FakeAds::fireInitialized() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the list under the lock, so each callback is posted at most once: a
        // second fire with no initialize() between posts nothing. Posting then happens without the
        // mutex.
        callbacks.swap(onInitialized_);
    }
    for (auto& callback : callbacks)
        if (callback) router_.queue().post(std::move(callback));
}

void FakeAds::fireInterstitialLoaded(AdHandle interstitial) {
    {
        std::lock_guard lock(mutex_);
        auto found = interstitialLoaded_.find(interstitial);
        // Set before the event is passed on, so a listener that asks isInterstitialLoaded() on
        // hearing it finds the ad loaded, unless it was used up meanwhile.
        if (found != interstitialLoaded_.end()) found->second = true;
    }
    // Outside the block, with the mutex released. The event goes to the router even when the
    // handle has no entry here.
    router_.interstitialLoaded(interstitial);
}

void FakeAds::fireInterstitialFailedToLoad(AdHandle interstitial, const std::string& error) {
    {
        std::lock_guard lock(mutex_);
        auto found = interstitialLoaded_.find(interstitial);
        // A failure also takes away an ad that had been loaded before.
        if (found != interstitialLoaded_.end()) found->second = false;
    }
    router_.interstitialFailedToLoad(interstitial, error);
}

void FakeAds::fireInterstitialOpened(AdHandle interstitial) {
    // Opened and closed events touch no flag, since showInterstitial() has already cleared the
    // loaded one.
    router_.interstitialOpened(interstitial);
}

void FakeAds::fireInterstitialClosed(AdHandle interstitial) {
    router_.interstitialClosed(interstitial);
}

void FakeAds::fireRewardedVideoLoaded() {
    {
        std::lock_guard lock(mutex_);
        // One flag serves rewarded video as a whole, whichever unit was asked for.
        rewardedLoaded_ = true;
    }
    router_.rewardedVideoLoaded();
}

void FakeAds::fireRewardedVideoFailedToLoad(const std::string& error) {
    {
        std::lock_guard lock(mutex_);
        rewardedLoaded_ = false;
    }
    router_.rewardedVideoFailedToLoad(error);
}

void FakeAds::fireRewardedVideoOpened() {
    router_.rewardedVideoOpened();
}

void FakeAds::fireRewardedVideoFailedToShow(const std::string& error) {
    // Leaves the loaded flag as it is; only showRewardedVideo() and a failed load clear it.
    router_.rewardedVideoFailedToShow(error);
}

void FakeAds::fireRewardedVideoClosed() {
    router_.rewardedVideoClosed();
}

void FakeAds::fireUserEarnedReward(const std::string& type, double amount) {
    router_.rewardedVideoEarned(type, amount);
}

std::vector<FakeAds::Call> FakeAds::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so a test can go through it while other threads go on
    // recording.
    return calls_;
}

std::vector<FakeAds::Call> FakeAds::callsNamed(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> found;
    // Keeps the matches in the order they were recorded.
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const Call& call) { return call.name == name; });
    return found;
}

int FakeAds::count(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& call) { return call.name == name; }));
}

AdHandle FakeAds::lastInterstitial() const {
    std::lock_guard lock(mutex_);
    return lastInterstitial_;
}

bool FakeAds::bannerVisible(AdHandle banner) const {
    std::lock_guard lock(mutex_);
    auto found = bannerVisible_.find(banner);
    // False for an unknown or destroyed banner as well as for a hidden one.
    return found != bannerVisible_.end() && found->second;
}

}  // namespace engine
