#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Ads.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The ads holder on the object tagged "ADs". Only what the dive asks of it for now: the banner
// during levels and the interstitial of the counter.
class ADLoader : public engine::Component {
  public:
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedVidID;
    // 0 until the banner is first shown; never destroyed.
    engine::AdHandle bannerView = 0;
    // The current interstitial, 0 for none.
    engine::AdHandle interstitialAd = 0;

    // Shows the banner, creating and loading it the first time.
    void ShowBanner();
    // Hides the banner if one was ever created.
    void RemoveBanner();
    // Shows the current interstitial if it has finished loading.
    void ShowInterstitial();

    // The holder on the active object tagged "ADs"; nullptr while there is none.
    static ADLoader* find();
    // The interstitial counter: every fourth way out shows the loaded interstitial.
    static void onCountInterstitial();
    // A new request carrying the stored consent answer as the extra "npa".
    static engine::AdRequest request();

    static void describe(engine::TypeBuilder<ADLoader>& t);
};

}  // namespace game
