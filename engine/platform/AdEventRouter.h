#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/Ads.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

// The listeners of an ads service and the way its events reach them. Event calls may come from
// any thread; each becomes a job on the queue, and the listener is looked up only when the main
// loop runs that job, so an interstitial destroyed in between gets nothing, and neither does
// anything once the router itself is gone.
class AdEventRouter {
  public:
    explicit AdEventRouter(MainThreadQueue& queue) : queue_(queue) {}
    AdEventRouter(const AdEventRouter&) = delete;
    AdEventRouter& operator=(const AdEventRouter&) = delete;

    MainThreadQueue& queue() const { return queue_; }

    // Main loop only.
    AdHandle newHandle() { return ++lastHandle_; }
    AdHandle addInterstitial(InterstitialListener listener);
    void removeInterstitial(AdHandle interstitial);
    bool hasInterstitial(AdHandle interstitial) const;
    void setRewardedVideoListener(RewardedVideoListener listener);

    // Any thread.
    void interstitialLoaded(AdHandle interstitial);
    void interstitialFailedToLoad(AdHandle interstitial, const std::string& error);
    void interstitialOpened(AdHandle interstitial);
    void interstitialClosed(AdHandle interstitial);
    void rewardedVideoLoaded();
    void rewardedVideoFailedToLoad(const std::string& error);
    void rewardedVideoOpened();
    void rewardedVideoFailedToShow(const std::string& error);
    void rewardedVideoClosed();
    void rewardedVideoEarned(const std::string& type, double amount);

  private:
    template <class Call>
    void toInterstitial(AdHandle interstitial, Call call);
    template <class Call>
    void toRewardedVideo(Call call);

    MainThreadQueue& queue_;
    AdHandle lastHandle_ = 0;
    std::map<AdHandle, InterstitialListener> interstitials_;
    RewardedVideoListener rewarded_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace engine
