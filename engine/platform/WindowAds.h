#pragma once

#include <iostream>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/platform/DesktopAds.h"

namespace engine {

// The ads of the game in a window, without a provider: loads as the desktop stand-in does, but
// an interstitial or rewarded video shows as a plain full-screen card marked as a placeholder for
// a few seconds of real time, and then closes through the same events a network sends. A shown
// banner is a strip at the bottom of the screen. The game goes on underneath; the card only
// takes the finger.
class WindowAds : public Ads {
  public:
    static constexpr double cardSeconds = 3.0;

    explicit WindowAds(MainThreadQueue& queue, std::ostream& log = std::clog);
    ~WindowAds() override;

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

    // The loads, then the card's end once its time is up.
    void poll() override;

    bool showingCard() const { return cardOpen_; }
    bool showingBanner() const { return static_cast<bool>(strip_); }

  private:
    bool cardAlreadyOpen(const char* what);
    void openCard(AdHandle interstitial);
    void closeCard();
    void setStrip(bool shown);

    DesktopAds inner_;
    std::ostream& log_;
    bool cardOpen_ = false;
    Handle<Object> card_;
    Handle<Object> strip_;
    AdHandle cardInterstitial_ = 0;  // 0 while the card shows the rewarded video
    double cardEnds_ = 0.0;
    AdHandle banner_ = 0;
    bool bannerWanted_ = false;
};

}  // namespace engine
