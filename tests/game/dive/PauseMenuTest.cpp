/*
 * Works the canvas of a dive by clicks and the back key, and checks what pausing, continuing and
 * leaving do to the game. Pausing stops game time, brings the music back and keeps touches from
 * the dive control; closing undoes this and hands the control back according to the phase of the
 * dive. The tests set that phase directly in isZielen and jumpState instead of playing a dive. A
 * second fixture adds fake ads and follows the ADReady count, which on every fourth way out goes
 * back to 0 and shows an interstitial if one is loaded.
 */
#include <gtest/gtest.h>

#include "engine/platform/FakeAds.h"
#include "engine/platform/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/dive/PauseLoader.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/PlayButtons.h"
#include "game/services/ADLoader.h"
#include "tests/game/dive/CanvasFixture.h"

namespace {

class PauseMenu : public divetest::CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        build({.music = true, .dive = true});
        frame();
    }
    // The dive control takes touches through its image, so this flag tells whether a tap can reach
    // it.
    bool diveTouches() { return at("FlipController").getComponent<engine::Image>()->raycastTarget; }
    // The state that the ways of closing share. TricksButton is left to the callers, because it
    // comes back before the first tap but stays hidden while aiming or in the air.
    void expectPlay() {
        EXPECT_EQ(engine().time().timeScale, 1.0f);
        EXPECT_EQ(musicState(), "MusicOff");
        EXPECT_FALSE(shown("PauseMenu"));
        EXPECT_TRUE(shown("Score"));
        EXPECT_TRUE(shown("PauseButton"));
        EXPECT_TRUE(diveTouches());
        for (const char* bar : {"Coins", "Diamonds", "Level"}) EXPECT_FALSE(shown(bar)) << bar;
    }
    // Pauses and continues, then says what reached the dive control.
    void pauseAndContinue() {
        click("PauseButton");
        click("PauseMenu/CloseButton");
    }
};

TEST_F(PauseMenu, PausingFreezesTheGameAndBringsTheMusicBack) {
    click("PauseButton");
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    EXPECT_EQ(musicState(), "MusicOn");
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_FALSE(shown("PauseButton"));
    EXPECT_FALSE(shown("TricksButton"));
    EXPECT_FALSE(shown("Score"));
    EXPECT_FALSE(diveTouches());
    for (const char* bar : {"Coins", "Diamonds", "Level"}) EXPECT_TRUE(shown(bar)) << bar;
    auto sounds = newSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "ButtonDown");
    // The pitch varies from click to click, so a range is checked. The click that closes the menu
    // is lower, 0.5 to 0.7, and the two ranges do not overlap.
    EXPECT_GE(sounds[0].pitch, 0.8f);
    EXPECT_LE(sounds[0].pitch, 1.1f);
}

TEST_F(PauseMenu, ContinuingBeforeTheFirstTapSendsTheDiveNothing) {
    pauseAndContinue();
    expectPlay();
    EXPECT_TRUE(shown("TricksButton"));
    // No aim has begun, so a press passed on here would count as the player's first tap.
    EXPECT_FALSE(dive().isPressed);
    EXPECT_NE(events().selected(), &at("FlipController"));
    auto sounds = newSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_GE(sounds[1].pitch, 0.5f);
    EXPECT_LE(sounds[1].pitch, 0.7f);
}

TEST_F(PauseMenu, ContinuingWhileAimingLeavesTheDivePressedAndSelected) {
    // Aiming is set by hand, along with the hidden tricks button that the first tap would leave
    // behind.
    dive().isZielen = true;
    at("TricksButton").setActive(false);
    pauseAndContinue();
    expectPlay();
    EXPECT_FALSE(shown("TricksButton"));
    EXPECT_TRUE(dive().isPressed);
    EXPECT_EQ(events().selected(), &at("FlipController"));
}

TEST_F(PauseMenu, ContinuingInTheAirLeavesTheDiveReleasedAndSelected) {
    dive().jumpState = 1;
    // The press is set before the pause, so the check below shows that continuing clears it. While
    // aiming it is the other way round: there the dive ends up pressed.
    dive().isPressed = true;
    at("TricksButton").setActive(false);
    pauseAndContinue();
    expectPlay();
    EXPECT_FALSE(shown("TricksButton"));
    EXPECT_FALSE(dive().isPressed);
    EXPECT_EQ(events().selected(), &at("FlipController"));
}

TEST_F(PauseMenu, ContinueAndTheBackKeyCloseLikeTheCloseButton) {
    click("PauseButton");
    click("PauseMenu/Label/Continue");
    expectPlay();
    EXPECT_EQ(newSounds().size(), 2u);  // the pause click and the close click, none of its own

    // Paused a second time, since the back key needs an open menu to close.
    click("PauseButton");
    back();
    expectPlay();
}

TEST_F(PauseMenu, TheTricksMenuOpensWithItsListAndClosesBack) {
    // These two lines leave the list as if something had been offered for sale in it: label
    // showing, scrolling off. Opening the menu must put both right.
    at("TricksMenu/Label/ScrollRect/BuyLabel").setActive(true);
    at("TricksMenu/Label/ScrollRect").getComponent<engine::ScrollRect>()->setEnabled(false);
    click("TricksButton");
    EXPECT_TRUE(shown("TricksMenu"));
    EXPECT_TRUE(shown("TricksMenu/Label/ScrollRect/Content"));
    EXPECT_FALSE(at("TricksMenu/Label/ScrollRect/BuyLabel").activeSelf());
    EXPECT_TRUE(at("TricksMenu/Label/ScrollRect").getComponent<engine::ScrollRect>()->enabled());
    EXPECT_FALSE(shown("PauseButton"));
    EXPECT_FALSE(shown("TricksButton"));
    EXPECT_FALSE(shown("Score"));
    EXPECT_FALSE(diveTouches());
    // Unlike the pause menu, this one leaves game time running.
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_TRUE(shown("Coins"));

    back();  // the tricks menu's own back key
    EXPECT_FALSE(shown("TricksMenu"));
    EXPECT_TRUE(shown("PauseButton"));
    EXPECT_TRUE(shown("TricksButton"));
    EXPECT_TRUE(diveTouches());
    EXPECT_FALSE(shown("Coins"));
}

TEST_F(PauseMenu, LeavingWhilePausedWaitsRealTime) {
    // From 1 the count goes to 2, still short of the way out that shows an interstitial.
    prefs().setInt("ADReady", 1);
    click("PauseButton");
    press("PauseMenu/Label/Cancel");
    engine().input().pointerUp(centreOf("PauseMenu/Label/Cancel"));
    frame();
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(prefs().getInt("ADReady"), 2);
    EXPECT_FALSE(game::MenuButtons::isHovering);
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    int frames = 0;
    // Game time stands still, so a wait counted in it would never end. The loop would then stop at
    // 200 and fail the upper bound below.
    while (engine().activeSceneName() != "Menu" && frames < 200) {
        frame();
        ++frames;
    }
    // Half a second at 60 frames a second is 30 frames; one to three more are allowed for building
    // and switching the scene.
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 33);
}

TEST_F(PauseMenu, TheStarRowsShowTheStoredStarsAndTheChosenGoals) {
    // SetUp has already built a canvas. Starting over puts the stored star and the goal texts in
    // place before the new canvas is built and its menu first shown.
    restart();
    prefs().setInt("Garden7Star1", 1);
    game::PlayButtons::stars = std::vector<std::string>{"Reach 1250", "Enter at 8"};
    build({.stars = 3, .dive = true});
    // This is the front part of the star keys: with Garden7, row 1 goes by Garden7Star1.
    at("PauseMenu").getComponent<game::PauseLoader>()->levelPrefName = "Garden7";
    click("PauseButton");
    auto sprite = [&](int i) {
        return at("PauseMenu/Label/Stars/Star" + std::to_string(i) + "/Star")
            .getComponent<engine::Image>()
            ->sprite;
    };
    // Only Garden7Star1 is stored, so row 1 alone shows the earned sprite, star; star2 marks one
    // still to be earned.
    EXPECT_EQ(sprite(0), "star2");
    EXPECT_EQ(sprite(1), "star");
    EXPECT_EQ(sprite(2), "star2");
    // The goal texts came with the first showing of the menu; a row without a text keeps its own.
    const auto& goals = at("PauseMenu/Label/Goals").children();
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[0]->find("Text")->getComponent<engine::Text>()->text, "Reach 1250");
    EXPECT_EQ(goals[1]->find("Text")->getComponent<engine::Text>()->text, "Enter at 8");
    EXPECT_EQ(goals[2]->find("Text")->getComponent<engine::Text>()->text, "");

    // A star earned during the visit shows only after a reload.
    click("PauseMenu/CloseButton");
    prefs().setInt("Garden7Star0", 1);
    click("PauseButton");
    EXPECT_EQ(sprite(0), "star2");
}

class Interstitial : public divetest::CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        ads = std::make_unique<engine::FakeAds>(engine::Services::instance().queue());
        // The fake goes in before the holder wakes, so that the holder's request reaches it and
        // not the default service.
        engine::Services::install({.ads = ads.get()});
        build({});
        engine::Object& holder = engine().createObject("ADLoader");
        holder.setTag("ADs");
        loader = &holder.addComponent<game::ADLoader>();
        holder.setActive(true);  // the holder sleeps until woken, as the consent answer does
    }
    void TearDown() override {
        // The services hold a plain pointer to the fake, so they are reset before the fixture
        // frees it.
        engine::Services::restoreDefaults();
        CanvasFixture::TearDown();
    }
    void loadInterstitial() {
        frame();  // the holder requests its interstitial a frame after waking
        // The fake loads nothing by itself; the test reports the holder's own ad as loaded, so the
        // holder must have made its request by now.
        ads->fireInterstitialLoaded(loader->interstitialAd);
        frame();
    }
    int shows() { return ads->count("showInterstitial"); }
    std::unique_ptr<engine::FakeAds> ads;
    game::ADLoader* loader = nullptr;
};

TEST_F(Interstitial, EveryFourthWayOutShowsTheLoadedInterstitial) {
    loadInterstitial();
    // Three ways out only count, 1, 2, 3. The fourth sets the count back to 0 and shows the ad.
    for (int stored : {1, 2, 3}) {
        game::ADLoader::onCountInterstitial();
        EXPECT_EQ(prefs().getInt("ADReady"), stored);
        EXPECT_EQ(shows(), 0);
    }
    game::ADLoader::onCountInterstitial();
    EXPECT_EQ(prefs().getInt("ADReady"), 0);
    EXPECT_EQ(shows(), 1);
}

TEST_F(Interstitial, TheCounterResetsAlsoWithNothingToShow) {
    // A count already past 3 is handled like a full one: it drops to 0, not to 8, though no ad has
    // been loaded.
    prefs().setInt("ADReady", 7);
    game::ADLoader::onCountInterstitial();
    EXPECT_EQ(prefs().getInt("ADReady"), 0);
    EXPECT_EQ(shows(), 0);

    loader->object().setActive(false);  // no ads holder awake
    // One step from full, so this call has to reset the count even though no holder can be asked
    // for an ad.
    prefs().setInt("ADReady", 3);
    game::ADLoader::onCountInterstitial();
    EXPECT_EQ(prefs().getInt("ADReady"), 0);
}

TEST_F(Interstitial, RestartCountsAndReloadsBehindTheLoadingPanel) {
    // The restart click is the fourth way out, so it resets the count and shows the ad before the
    // reload.
    prefs().setInt("ADReady", 3);
    loadInterstitial();
    // The victory menu's label and button are switched on by hand, as no dive has ended here; a
    // frame then passes before the click.
    at("VictoryMenu/Label").setActive(true);
    at("VictoryMenu/Label/RestartButton").setActive(true);
    frame();
    click("VictoryMenu/Label/RestartButton");
    EXPECT_EQ(prefs().getInt("ADReady"), 0);
    EXPECT_EQ(shows(), 1);
    EXPECT_TRUE(shown("Loading"));
}

}  // namespace
