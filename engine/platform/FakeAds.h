#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/AdEventRouter.h"
#include "engine/platform/Ads.h"

namespace engine {

// Ads for tests: every call is recorded and nothing happens by itself. A test fires the events,
// from any thread; they reach the listeners when the queue is drained, like a real service's.
class FakeAds : public Ads {
  public:
    struct Call {
        std::string name;  // the Ads method, e.g. "loadInterstitial"
        AdHandle handle = 0;
        std::string adUnitId;
        AdRequest request;
    };

    explicit FakeAds(MainThreadQueue& queue) : router_(queue) {}

    void initialize(std::function<void()> onInitialized) override;

    AdHandle createBanner(const std::string& adUnitId, BannerSize size,
                          AdPosition position) override;
    void loadBanner(AdHandle banner, const AdRequest& request) override;
    void showBanner(AdHandle banner) override;
    void hideBanner(AdHandle banner) override;
    void destroyBanner(AdHandle banner) override;

    AdHandle createInterstitial(const std::string& adUnitId,
                                InterstitialListener listener) override;
    void loadInterstitial(AdHandle interstitial, const AdRequest& request) override;
    bool isInterstitialLoaded(AdHandle interstitial) const override;
    // Only records and uses up the loaded ad; fire opened and closed by hand.
    void showInterstitial(AdHandle interstitial) override;
    void destroyInterstitial(AdHandle interstitial) override;

    void setRewardedVideoListener(RewardedVideoListener listener) override;
    void loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) override;
    bool isRewardedVideoLoaded() const override;
    void showRewardedVideo() override;

    // Events, from any thread. A loaded event makes the ad count as loaded at once; a failed load
    // or showing it makes it count as not loaded.
    void fireInitialized();
    void fireInterstitialLoaded(AdHandle interstitial);
    void fireInterstitialFailedToLoad(AdHandle interstitial, const std::string& error);
    void fireInterstitialOpened(AdHandle interstitial);
    void fireInterstitialClosed(AdHandle interstitial);
    void fireRewardedVideoLoaded();
    void fireRewardedVideoFailedToLoad(const std::string& error);
    void fireRewardedVideoOpened();
    void fireRewardedVideoFailedToShow(const std::string& error);
    void fireRewardedVideoClosed();
    void fireUserEarnedReward(const std::string& type, double amount);

    std::vector<Call> calls() const;
    std::vector<Call> callsNamed(const std::string& name) const;
    int count(const std::string& name) const;
    // The interstitial created last, 0 before the first.
    AdHandle lastInterstitial() const;
    bool bannerVisible(AdHandle banner) const;

  private:
    void record(Call call);

    AdEventRouter router_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<std::function<void()>> onInitialized_;
    std::map<AdHandle, bool> bannerVisible_;
    std::map<AdHandle, bool> interstitialLoaded_;
    bool rewardedLoaded_ = false;
    AdHandle lastInterstitial_ = 0;
};

}  // namespace engine
