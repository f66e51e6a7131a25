/*
 * Checks when the ads holder requests, shows and drops ads, using a fake ad service that records
 * calls and lets a test fire events by hand. A fired event needs one frame to reach the holder,
 * and the replacement request goes out on the frame after that, which is why the tests step frames
 * between firing and counting. The ADReady and npa preferences carry state between the game and
 * the holder. LevelExits drives the same cycle through the real menus.
 */
#include <gtest/gtest.h>

#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using game::ADLoader;

class AdsHolder : public servicestest::ServicesFixture {
  protected:
    // Looked up afresh on each call, and throws when no holder is awake so that a test fails with
    // a reason instead of dereferencing null.
    ADLoader& holder() {
        ADLoader* loader = ADLoader::find();
        if (!loader) throw std::runtime_error("the ads holder is not awake");
        return *loader;
    }
    // Counts add up over a test, so the expected numbers below are running totals and not the
    // calls since the last check.
    int calls(const char* name) { return ads->count(name); }
};

TEST_F(AdsHolder, WakingPreloadsOneOfEachWithTheTestUnits) {
    wakeAdsHolder();
    ASSERT_EQ(calls("createInterstitial"), 1);
    EXPECT_EQ(ads->callsNamed("createInterstitial")[0].adUnitId, "test-interstitial");
    EXPECT_EQ(calls("loadInterstitial"), 1);
    ASSERT_EQ(calls("loadRewardedVideo"), 1);
    EXPECT_EQ(ads->callsNamed("loadRewardedVideo")[0].adUnitId, "test-rewarded");
    EXPECT_EQ(holder().bannerID, "test-banner");
    // Only the banner's unit is known at this point; the banner itself waits for ShowBanner.
    EXPECT_EQ(calls("createBanner"), 0);
}

TEST_F(AdsHolder, EachClosingOrFailedInterstitialIsRequestedAgainAFrameLater) {
    wakeAdsHolder();
    // The handle has to be read again after each new request, because the replacement interstitial
    // gets a different one.
    engine::AdHandle first = holder().interstitialAd;
    ads->fireInterstitialFailedToLoad(first, "offline");
    frame();  // the event arrives and destroys it
    EXPECT_EQ(calls("destroyInterstitial"), 1);
    EXPECT_EQ(calls("loadInterstitial"), 1);
    frame();
    EXPECT_EQ(calls("loadInterstitial"), 2);
    engine::AdHandle second = holder().interstitialAd;
    EXPECT_NE(second, first);

    ads->fireInterstitialLoaded(second);
    frame();
    holder().ShowInterstitial();
    EXPECT_EQ(calls("showInterstitial"), 1);
    ads->fireInterstitialClosed(second);
    // Two frames cover both steps: the closed ad is destroyed on the first and its successor
    // requested on the second.
    frames(2);
    EXPECT_EQ(calls("destroyInterstitial"), 2);
    EXPECT_EQ(calls("loadInterstitial"), 3);
}

TEST_F(AdsHolder, ShowingWhatHasNotLoadedDoesNothing) {
    wakeAdsHolder();
    holder().ShowInterstitial();
    holder().ShowRewardedVideo();
    EXPECT_EQ(calls("showInterstitial"), 0);
    EXPECT_EQ(calls("showRewardedVideo"), 0);
    // Leaves time for a delayed request to appear, since a request normally follows its cause by a
    // frame or more.
    frames(3);
    EXPECT_EQ(calls("loadInterstitial"), 1) << "no request comes of it";
}

// The count is kept in the ADReady preference: three calls bring it to 3 without showing anything,
// the fourth shows the ad and sets it back to 0.
TEST_F(AdsHolder, EveryFourthCountShowsTheLoadedInterstitial) {
    wakeAdsHolder();
    ads->fireInterstitialLoaded(holder().interstitialAd);
    frame();
    for (int i = 0; i < 3; ++i) ADLoader::onCountInterstitial();
    EXPECT_EQ(prefs().getInt("ADReady"), 3);
    EXPECT_EQ(calls("showInterstitial"), 0);
    ADLoader::onCountInterstitial();
    EXPECT_EQ(prefs().getInt("ADReady"), 0);
    EXPECT_EQ(calls("showInterstitial"), 1);
}

TEST_F(AdsHolder, TheRewardedVideoIsRequestedAgainAfterAFailureAndWhenAVideoStarts) {
    wakeAdsHolder();
    ads->fireRewardedVideoFailedToLoad("offline");
    frame();
    EXPECT_EQ(calls("loadRewardedVideo"), 1);
    frame();
    EXPECT_EQ(calls("loadRewardedVideo"), 2);

    ads->fireRewardedVideoLoaded();
    frame();
    holder().ShowRewardedVideo();
    EXPECT_EQ(calls("showRewardedVideo"), 1);
    // The opening of the video, not its closing, brings the next request. The listener count stays
    // at 1, so requesting again must not register the listener again.
    ads->fireRewardedVideoOpened();
    frames(2);
    EXPECT_EQ(calls("loadRewardedVideo"), 3);
    EXPECT_EQ(calls("setRewardedVideoListener"), 1);
}

TEST_F(AdsHolder, OneEarnedEventPaysOnceHoweverOftenTheMenuWasLoaded) {
    wakeAdsHolder();
    // Repeated menu loads must not add listeners, or a single earned event would be paid several
    // times.
    for (int i = 0; i < 3; ++i) {
        rt->loadScene("Menu");
        frames(2);
    }
    EXPECT_EQ(calls("setRewardedVideoListener"), 1);
    EXPECT_EQ(calls("initialize"), 1);
    prefs().setInt("GiftYear", 2024);
    prefs().setInt("GiftMonth", 5);
    prefs().setInt("GiftDay", 17);
    prefs().setInt("GiftHour", 14);
    prefs().setInt("GiftMinute", 45);
    // Selects what the earned event pays: 30 minutes off the stored gift time, so 14:45 becomes
    // 14:15. Paying twice would give 13:45, which the minute and hour checks would both catch.
    game::ADManager::rewardChoose = "Gift-30min";
    ads->fireUserEarnedReward("Reward", 1.0);
    frame();
    EXPECT_EQ(prefs().getInt("GiftMinute"), 15);
    EXPECT_EQ(prefs().getInt("GiftHour"), 14);
}

TEST_F(AdsHolder, TheBannerIsRequestedOnceThenShownAndHidden) {
    wakeAdsHolder();
    // With no banner requested yet, removing it must not reach the ad service.
    holder().RemoveBanner();
    EXPECT_EQ(calls("hideBanner"), 0);
    holder().ShowBanner();
    holder().ShowBanner();
    EXPECT_EQ(calls("createBanner"), 1);
    EXPECT_EQ(calls("loadBanner"), 1);
    EXPECT_EQ(calls("showBanner"), 1);
    EXPECT_EQ(ads->callsNamed("createBanner")[0].adUnitId, "test-banner");
    // Loading the menu must take the banner off the screen without a call to RemoveBanner here.
    rt->loadScene("Menu");
    frames(2);
    EXPECT_FALSE(ads->bannerVisible(holder().bannerView));
}

TEST_F(AdsHolder, TheConsentAnswerGoesWithEveryLaterRequest) {
    wakeAdsHolder();
    EXPECT_EQ(ads->callsNamed("loadInterstitial").back().request.extras.at("npa"), "0");
    prefs().setInt("npa", 1);  // answered again from the settings
    // Both failures are there to provoke new requests, which must read the changed preference and
    // not reuse the answer from waking.
    ads->fireInterstitialFailedToLoad(holder().interstitialAd, "no fill");
    ads->fireRewardedVideoFailedToLoad("no fill");
    frames(2);
    EXPECT_EQ(ads->callsNamed("loadInterstitial").back().request.extras.at("npa"), "1");
    EXPECT_EQ(ads->callsNamed("loadRewardedVideo").back().request.extras.at("npa"), "1");
}

}  // namespace

namespace {

// A player who answered the consent plays Garden01 and leaves it through the pause menu.
class LevelExits : public AdsHolder {
  protected:
    void SetUp() override {
        AdsHolder::SetUp();
        prefs().setInt("GraphicsQuestion", 1);
        prefs().setInt("Garden0", 1);  // the tutorial was played, so Garden01 is open
        wakeAdsHolder();
    }
    // Gives up after 200 frames. The ASSERT leaves only this helper, so after a failed wait the
    // calling test still goes on. The extra frames let the new scene settle before the next tap.
    void waitFor(const std::string& scene) {
        for (int f = 0; f < 200 && engine().activeSceneName() != scene; ++f) frame();
        ASSERT_EQ(engine().activeSceneName(), scene);
        frames(3);
    }
    void playGarden01() {
        const std::string list = "Canvas/MapMenu/Label/GardenLabel";
        // The garden list can already be open in the menu, and then the taps that lead to it
        // through the map are skipped.
        if (!at(list).activeInHierarchy()) {
            tap("Canvas/MapButton");
            tap("Canvas/MapMenu/Label/MapLabel/ScrollRect/Content/Map (1)");
        }
        tap(list + "/ScrollRect/Content/Garden01");
        tap(list + "/PlayLabel/Play");
        waitFor("Garden01");
    }
    void leaveThroughThePauseMenu() {
        tap("Level/Canvas/PauseButton");
        tap("Level/Canvas/PauseMenu/Label/Cancel");
        waitFor("Menu");
    }
};

// Exits 1 to 3 only raise ADReady to the same number; the fourth sets it back to 0 and shows the
// ad loaded at the beginning.
TEST_F(LevelExits, EveryFourthExitShowsTheLoadedInterstitialAndANewOneFollows) {
    ads->fireInterstitialLoaded(holder().interstitialAd);
    frame();
    for (int exit = 1; exit <= 3; ++exit) {
        playGarden01();
        leaveThroughThePauseMenu();
        EXPECT_EQ(prefs().getInt("ADReady"), exit);
    }
    EXPECT_EQ(calls("showInterstitial"), 0);
    playGarden01();
    EXPECT_GE(calls("showBanner") + calls("loadBanner"), 1) << "the banner during the level";
    leaveThroughThePauseMenu();
    EXPECT_EQ(prefs().getInt("ADReady"), 0);
    ASSERT_EQ(calls("showInterstitial"), 1);
    EXPECT_FALSE(ads->bannerVisible(holder().bannerView)) << "no banner in the menu";

    // Taken from the recorded call, because the holder's own handle changes once the closed ad is
    // replaced.
    const engine::AdHandle shown = ads->callsNamed("showInterstitial")[0].handle;
    ads->fireInterstitialClosed(shown);
    frame();
    EXPECT_EQ(calls("loadInterstitial"), 1);
    frame();
    EXPECT_EQ(calls("loadInterstitial"), 2);
    EXPECT_NE(holder().interstitialAd, shown);
}

}  // namespace
