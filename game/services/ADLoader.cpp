/*
 * Keeps a single ads holder across scenes and drives its banner, interstitial and rewarded video.
 * The first holder to awake is kept and put to sleep; activating its object later runs onEnable,
 * which wakes it, picks the unit identifiers and starts the first loads. From then on the
 * service's events start the next loads through short routines. The statics isActive and kept_
 * tell a sleeping holder, an awake one and a surplus copy apart.
 */
#include "game/services/ADLoader.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Profile.h"
#include "game/common/Statics.h"
#include "game/services/ADManager.h"

namespace game {

DIVER_COMPONENT(ADLoader);
DIVER_STATICS(ADLoader);

void ADLoader::describe(engine::TypeBuilder<ADLoader>& t) {
    t.field("adManager", &ADLoader::adManager).optionalField("audioOBJ", &ADLoader::audioOBJ);
}

void ADLoader::resetStatics() {
    isActive = false;
    kept_.reset();
}

namespace {
engine::Ads& ads() {
    return engine::Services::instance().ads();
}
}  // namespace

// The consent answer is read anew for each request, so a changed answer counts from the next load
// on.
engine::AdRequest ADLoader::request() {
    engine::AdRequest r;
    r.extras["npa"] = std::to_string(Profile().npa());
    return r;
}

void ADLoader::awake() {
    // A later scene's copy goes at once, so no lookup ever reaches it.
    if (kept_ && kept_.get() != &object()) {
        removeCopy();
        return;
    }
    kept_ = &object();
    engine().dontDestroyOnLoad(object());
    if (isActive) return;
    // Marks the holder's own way to sleep, so an onEnable arriving during it does not count as the
    // wake-up.
    keeping_ = true;
    object().setActive(false);
    keeping_ = false;
}

// Wakes only the kept holder, and only once: a surplus copy fails the second test and a later
// activation the third.
void ADLoader::onEnable() {
    if (!keeping_ && kept_.get() == &object() && !isActive) wake();
}

void ADLoader::removeCopy() {
    object().setActive(false);
    engine().destroy(object());
}

// isActive is set first so that a repeated enable cannot start a second round. The identifiers
// must be chosen before the routines run, since the requests use them.
void ADLoader::wake() {
    isActive = true;
    ads().initialize({});
    const ADManager& settings = ADManager::shared(adManager);
    bannerID = settings.testing ? settings.testBannerID : settings.bannerID;
    interstitialID = settings.testing ? settings.testInterstitialID : settings.interstitialID;
    rewardedVidID = settings.testing ? settings.testRewardedVideoID : settings.rewardedVideoID;
    startRoutine(onLoadInterstitial());
    startRoutine(onLoadRewarded());
}

// The one-frame wait moves a reload out of the service callback that asked for it.
engine::Routine ADLoader::onLoadInterstitial() {
    co_await engine::nextFrame();
    RequestInterstitial();
}

engine::Routine ADLoader::onLoadRewarded() {
    co_await engine::nextFrame();
    RequestRewardedVideo();
}

void ADLoader::RequestBanner() {
    bannerView = ads().createBanner(bannerID, engine::BannerSize::AdaptiveLandscapeFullWidth,
                                    engine::AdPosition::Bottom);
    ads().loadBanner(bannerView, request());
}

void ADLoader::RequestInterstitial() {
    // The service may call back after this component is gone; the handle is then empty and the
    // event is dropped, where a plain this would dangle.
    engine::Handle<ADLoader> self(this);
    engine::InterstitialListener listener;
    listener.onClosed = [self] {
        if (self) self->HandleOnInterstitialClosed();
    };
    listener.onFailedToLoad = [self](const std::string&) {
        if (self) self->HandleOnInterstitialFailedToLoad();
    };
    interstitialAd = ads().createInterstitial(interstitialID, std::move(listener));
    ads().loadInterstitial(interstitialAd, request());
}

// Also serves a failed load. The handle goes back to 0 before the reload, so until the next
// request ShowInterstitial() finds no ad instead of a destroyed one.
void ADLoader::HandleOnInterstitialClosed() {
    if (interstitialAd != 0) ads().destroyInterstitial(interstitialAd);
    interstitialAd = 0;
    startRoutine(onLoadInterstitial());
}

void ADLoader::HandleOnInterstitialFailedToLoad() {
    HandleOnInterstitialClosed();
}

void ADLoader::RequestRewardedVideo() {
    if (!rewardBasedVideoAd) {
        // Attached once for the run, so every event is handled exactly once.
        rewardBasedVideoAd = true;
        engine::Handle<ADLoader> self(this);
        engine::RewardedVideoListener listener;
        listener.onFailedToLoad = [self](const std::string&) {
            if (self) self->HandleOnRewardedFailedToLoad();
        };
        listener.onOpened = [self] {
            if (self) self->HandleRewardedOpening();
        };
        listener.onClosed = [self] {
            if (self) self->HandleRewardedAdClosed();
        };
        listener.onUserEarnedReward = [self](const std::string&, double) {
            if (self) self->HandleRewardBasedVideoRewarded();
        };
        ads().setRewardedVideoListener(std::move(listener));
    }
    // Runs on every call, unlike the listener setup above: each new load reports to the listener
    // attached the first time.
    ads().loadRewardedVideo(request(), rewardedVidID);
}

void ADLoader::HandleOnRewardedFailedToLoad() {
    startRoutine(onLoadRewarded());
}

// The next video is requested as soon as the current one opens, which is why closing it needs no
// work.
void ADLoader::HandleRewardedOpening() {
    startRoutine(onLoadRewarded());
}

// Only the first call creates and loads a banner; RemoveBanner() merely hides it, so later calls
// show the same one again.
void ADLoader::ShowBanner() {
    if (bannerView != 0)
        ads().showBanner(bannerView);
    else
        RequestBanner();
}

void ADLoader::RemoveBanner() {
    if (bannerView != 0) ads().hideBanner(bannerView);
}

void ADLoader::ShowInterstitial() {
    if (interstitialAd != 0 && ads().isInterstitialLoaded(interstitialAd))
        ads().showInterstitial(interstitialAd);
}

void ADLoader::ShowRewardedVideo() {
    if (rewardBasedVideoAd && ads().isRewardedVideoLoaded()) ads().showRewardedVideo();
}

ADLoader* ADLoader::find() {
    engine::Object* found = engine::Engine::current().findWithTag("ADs");
    return found ? found->getComponent<ADLoader>() : nullptr;
}

engine::Object* ADLoader::holder() {
    return kept_.get();
}

// Counts 1, 2 and 3 pass quietly; the fourth call makes 4, resets the counter to 0 and asks for
// the ad. The reset happens even when the holder is asleep or no ad has loaded, so the count then
// starts over.
void ADLoader::onCountInterstitial() {
    Profile profile;
    profile.addAdReady(1);
    if (profile.adReady() > 3) {
        profile.setAdReady(0);
        if (ADLoader* loader = find()) loader->ShowInterstitial();
    }
}

}  // namespace game
