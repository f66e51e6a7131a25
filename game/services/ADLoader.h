#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/platform/Ads.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The ads holder on the object tagged "ADs". It arrives with the launch scene and is kept for the
// run, asleep (its object inactive) until the consent screen wakes it, so no ad is requested
// before the player has answered. Awake, it keeps one interstitial and one rewarded video loading
// or loaded, shows the banner during levels and shows an ad when asked.
class ADLoader : public engine::Component {
  public:
    // The ads settings asset under data/services.
    std::string adManager = "ADManager";
    // True once a holder woke in this run.
    static inline bool isActive = false;
    // The one-shot sound player for the reward sound; unset, the object tagged "Audio".
    engine::Handle<engine::Object> audioOBJ;
    // Chosen when the holder wakes.
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedVidID;
    // 0 until the banner is first shown; never destroyed.
    engine::AdHandle bannerView = 0;
    // The current interstitial, 0 for none.
    engine::AdHandle interstitialAd = 0;
    // The service's rewarded video was taken: its listener is attached, once for the run.
    bool rewardBasedVideoAd = false;

    void awake() override;
    void onEnable() override;

    // Shows the banner, creating and loading it the first time.
    void ShowBanner();
    // Hides the banner if one was ever created.
    void RemoveBanner();
    // Shows the current interstitial if it has finished loading; otherwise nothing.
    void ShowInterstitial();
    // Shows the rewarded video if it has finished loading; otherwise nothing.
    void ShowRewardedVideo();

    // The holder on the active object tagged "ADs": nullptr while it sleeps or there is none.
    static ADLoader* find();
    // The kept holder's object, asleep or awake; nullptr before the launch scene brought one.
    static engine::Object* holder();
    // The interstitial counter: every fourth way out shows the loaded interstitial.
    static void onCountInterstitial();
    // A new request carrying the stored consent answer as the extra "npa".
    static engine::AdRequest request();

    static void resetStatics();
    static void describe(engine::TypeBuilder<ADLoader>& t);

    // The rewarded event: pays the kind named in ADManager::rewardChoose.
    void HandleRewardBasedVideoRewarded();

  private:
    void wake();
    void removeCopy();
    engine::Routine onLoadInterstitial();
    engine::Routine onLoadRewarded();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void HandleOnInterstitialClosed();
    void HandleOnInterstitialFailedToLoad();
    void HandleOnRewardedFailedToLoad();
    void HandleRewardedOpening();
    void HandleRewardedAdClosed() {}

    static inline engine::Handle<engine::Object> kept_;
    bool keeping_ = false;  // true from awake until the holder has gone to sleep
};

}  // namespace game
