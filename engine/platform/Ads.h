#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// Built anew for every load; the game sends its consent answer as the extra "npa".
struct AdRequest {
    std::map<std::string, std::string> extras;
};

enum class BannerSize { AdaptiveLandscapeFullWidth };
enum class AdPosition { Bottom };

// Names one banner or interstitial of a service; 0 names none.
using AdHandle = int;

// Every event reaches the main loop (through the service's MainThreadQueue), never another thread.
struct InterstitialListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

struct RewardedVideoListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onOpened;
    std::function<void(const std::string& error)> onFailedToShow;
    std::function<void()> onClosed;
    std::function<void(const std::string& type, double amount)> onUserEarnedReward;
};

// The advertising service: banners, interstitials (one object per load) and the service's single
// rewarded video. Calls are made on the main loop.
class Ads {
  public:
    virtual ~Ads();

    virtual void initialize(std::function<void()> onInitialized) = 0;

    // A banner shows once loaded unless it was hidden.
    virtual AdHandle createBanner(const std::string& adUnitId, BannerSize size,
                                  AdPosition position) = 0;
    virtual void loadBanner(AdHandle banner, const AdRequest& request) = 0;
    virtual void showBanner(AdHandle banner) = 0;
    virtual void hideBanner(AdHandle banner) = 0;
    virtual void destroyBanner(AdHandle banner) = 0;

    // Events of a destroyed interstitial are dropped, also those already on their way.
    virtual AdHandle createInterstitial(const std::string& adUnitId,
                                        InterstitialListener listener) = 0;
    virtual void loadInterstitial(AdHandle interstitial, const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded(AdHandle interstitial) const = 0;
    virtual void showInterstitial(AdHandle interstitial) = 0;
    virtual void destroyInterstitial(AdHandle interstitial) = 0;

    virtual void setRewardedVideoListener(RewardedVideoListener listener) = 0;
    virtual void loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;

    // Once per frame, for stand-ins that keep their own schedule.
    virtual void poll() {}
};

}  // namespace engine
