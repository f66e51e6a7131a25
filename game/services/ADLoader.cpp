#include "game/services/ADLoader.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/prefs/Prefs.h"

namespace game {

DIVER_COMPONENT(ADLoader);

void ADLoader::describe(engine::TypeBuilder<ADLoader>& t) {
    t.field("bannerID", &ADLoader::bannerID)
        .field("interstitialID", &ADLoader::interstitialID)
        .field("rewardedVidID", &ADLoader::rewardedVidID);
}

engine::AdRequest ADLoader::request() {
    engine::AdRequest r;
    r.extras["npa"] = std::to_string(engine::Prefs::instance().getInt("npa"));
    return r;
}

void ADLoader::ShowBanner() {
    engine::Ads& ads = engine::Services::instance().ads();
    if (bannerView != 0) {
        ads.showBanner(bannerView);
        return;
    }
    bannerView = ads.createBanner(bannerID, engine::BannerSize::AdaptiveLandscapeFullWidth,
                                  engine::AdPosition::Bottom);
    ads.loadBanner(bannerView, request());
}

void ADLoader::RemoveBanner() {
    if (bannerView != 0) engine::Services::instance().ads().hideBanner(bannerView);
}

void ADLoader::ShowInterstitial() {
    engine::Ads& ads = engine::Services::instance().ads();
    if (interstitialAd != 0 && ads.isInterstitialLoaded(interstitialAd))
        ads.showInterstitial(interstitialAd);
}

ADLoader* ADLoader::find() {
    engine::Object* holder = engine::Engine::current().findWithTag("ADs");
    return holder ? holder->getComponent<ADLoader>() : nullptr;
}

void ADLoader::onCountInterstitial() {
    engine::Prefs& prefs = engine::Prefs::instance();
    prefs.setInt("ADReady", prefs.getInt("ADReady") + 1);
    if (prefs.getInt("ADReady") > 3) {
        prefs.setInt("ADReady", 0);
        if (ADLoader* ads = find()) ads->ShowInterstitial();
    }
}

}  // namespace game
