/*
 * Stores the listeners of ads and delivers events to them through the main thread queue. Each
 * event method wraps its callback and arguments in a small lambda, and one of two templates posts
 * it as a job. The job finds the listener when it runs and skips a callback that was not set. The
 * posting side touches only queue_ and alive_, so the listener map stays with the main loop.
 */
#include "engine/platform/AdEventRouter.h"

#include <utility>

namespace engine {

AdHandle AdEventRouter::addInterstitial(InterstitialListener listener) {
    // Handles count up from 1 and are not reused, so emplace finds no older entry and a late event
    // cannot reach a newer interstitial.
    AdHandle handle = newHandle();
    interstitials_.emplace(handle, std::move(listener));
    return handle;
}

void AdEventRouter::removeInterstitial(AdHandle interstitial) {
    interstitials_.erase(interstitial);
}

bool AdEventRouter::hasInterstitial(AdHandle interstitial) const {
    // Tells only that the listener is still registered, not that an ad is loaded.
    return interstitials_.count(interstitial) != 0;
}

void AdEventRouter::setRewardedVideoListener(RewardedVideoListener listener) {
    rewarded_ = std::move(listener);
}

// The listener is copied before the call: a handler may destroy its own interstitial or replace
// the rewarded listener while it runs.
template <class Call>
void AdEventRouter::toInterstitial(AdHandle interstitial, Call call) {
    queue_.post([this, alive = std::weak_ptr<char>(alive_), interstitial, call = std::move(call)] {
        // Checked before any member is used: the weak pointer expires with the router, and this
        // would then dangle.
        if (alive.expired()) return;
        auto found = interstitials_.find(interstitial);
        if (found == interstitials_.end()) return;
        InterstitialListener listener = found->second;
        call(listener);
    });
}

template <class Call>
void AdEventRouter::toRewardedVideo(Call call) {
    queue_.post([this, alive = std::weak_ptr<char>(alive_), call = std::move(call)] {
        if (alive.expired()) return;
        // An event goes to the listener set when the job runs: if it was replaced after the event
        // came in, the new one gets it.
        RewardedVideoListener listener = rewarded_;
        call(listener);
    });
}

void AdEventRouter::interstitialLoaded(AdHandle interstitial) {
    toInterstitial(interstitial, [](InterstitialListener& l) {
        if (l.onLoaded) l.onLoaded();
    });
}

void AdEventRouter::interstitialFailedToLoad(AdHandle interstitial, const std::string& error) {
    // The text is captured by value, because the caller's string may be gone when the job runs.
    toInterstitial(interstitial, [error](InterstitialListener& l) {
        if (l.onFailedToLoad) l.onFailedToLoad(error);
    });
}

void AdEventRouter::interstitialOpened(AdHandle interstitial) {
    toInterstitial(interstitial, [](InterstitialListener& l) {
        if (l.onOpened) l.onOpened();
    });
}

void AdEventRouter::interstitialClosed(AdHandle interstitial) {
    toInterstitial(interstitial, [](InterstitialListener& l) {
        if (l.onClosed) l.onClosed();
    });
}

void AdEventRouter::rewardedVideoLoaded() {
    toRewardedVideo([](RewardedVideoListener& l) {
        if (l.onLoaded) l.onLoaded();
    });
}

void AdEventRouter::rewardedVideoFailedToLoad(const std::string& error) {
    toRewardedVideo([error](RewardedVideoListener& l) {
        if (l.onFailedToLoad) l.onFailedToLoad(error);
    });
}

void AdEventRouter::rewardedVideoOpened() {
    toRewardedVideo([](RewardedVideoListener& l) {
        if (l.onOpened) l.onOpened();
    });
}

void AdEventRouter::rewardedVideoFailedToShow(const std::string& error) {
    toRewardedVideo([error](RewardedVideoListener& l) {
        if (l.onFailedToShow) l.onFailedToShow(error);
    });
}

void AdEventRouter::rewardedVideoClosed() {
    toRewardedVideo([](RewardedVideoListener& l) {
        if (l.onClosed) l.onClosed();
    });
}

void AdEventRouter::rewardedVideoEarned(const std::string& type, double amount) {
    toRewardedVideo([type, amount](RewardedVideoListener& l) {
        if (l.onUserEarnedReward) l.onUserEarnedReward(type, amount);
    });
}

}  // namespace engine
