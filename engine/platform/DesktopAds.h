#pragma once

#include <iostream>
#include <map>
#include <string>

#include "engine/platform/AdEventRouter.h"
#include "engine/platform/Ads.h"

namespace engine {

// Ads without a provider: every load succeeds after a few frames, an interstitial or rewarded
// video closes the moment it is shown, and a rewarded video always pays. What it does goes to the
// log.
class DesktopAds : public Ads {
  public:
    static constexpr int defaultLoadFrames = 30;

    explicit DesktopAds(MainThreadQueue& queue, std::ostream& log = std::clog,
                        int loadFrames = defaultLoadFrames);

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
    void showInterstitial(AdHandle interstitial) override;
    void destroyInterstitial(AdHandle interstitial) override;

    void setRewardedVideoListener(RewardedVideoListener listener) override;
    void loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) override;
    bool isRewardedVideoLoaded() const override;
    void showRewardedVideo() override;
    // The two halves of a show, for a front end that keeps the video on screen a while: the
    // start reports the opening event (false, and nothing reported, when none is loaded); the end
    // pays the reward and reports the close.
    bool startRewardedVideo();
    void endRewardedVideo();

    // Counts the loads down by one frame; finished ones report loaded.
    void poll() override;

  private:
    // framesLeft: -1 while not loading.
    struct Slot {
        std::string adUnitId;
        int framesLeft = -1;
        bool loaded = false;
        bool visible = true;
    };

    Slot& banner(AdHandle banner, const char* operation);
    Slot& interstitial(AdHandle interstitial, const char* operation);
    void startLoad(Slot& slot, const AdRequest& request, const std::string& what);

    AdEventRouter router_;
    std::ostream& log_;
    int loadFrames_;
    std::map<AdHandle, Slot> banners_;
    std::map<AdHandle, Slot> interstitials_;
    Slot rewarded_;
};

}  // namespace engine
