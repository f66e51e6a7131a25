/*
 * Plays ads as drawn cards in a running game and checks the pixels, how long a card stays up and
 * when the ads holder asks for the next ad. Setup installs the window's ad service, starts the
 * game and steps it through the launch to the menu, until the first ads have loaded. The tests
 * then act through the holder, advance by hand at 60 frames to a second, and read the service's
 * state, its log, the preferences and rendered pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/runtime/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/platform/WindowAds.h"
#include "engine/render/GlContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"
#include "tests/engine/render/XvfbEnvironment.h"

namespace {

using game::ADLoader;

// The game as the window plays it: the ads show as placeholder cards. Each picture is also kept
// in build/shots for a look.
class AdCard : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drawing needs a display. A fatal failure here skips the test body, and TearDown copes
        // with the pointers that are still null.
        ASSERT_TRUE(test::XvfbEnvironment::problem().empty()) << test::XvfbEnvironment::problem();
        ads = std::make_unique<engine::WindowAds>(engine::Services::instance().queue(), log);
        // Installed before the runtime is built, so that the game finds this service from its
        // first frame on.
        engine::Services::install({.ads = ads.get()});
        diver::RuntimeOptions opts;
        opts.prefsPath = ":memory:";
        rt = std::make_unique<diver::Runtime>(opts);
        // Marks the consent question as answered. Otherwise its screen would cover the menu and
        // the ads holder would stay asleep.
        rt->prefs().setInt("FirstStart", 1);
        rt->loadScene("Launch");
        // The cap of 400 steps ends the loop when the launch gets stuck before the menu.
        for (int f = 0; f < 400 && rt->engine().activeSceneName() != "Menu"; ++f) rt->step();
        // The holder sends its requests a frame after it wakes, so the loading time alone would be
        // too short; two frames are added.
        rt->run(engine::DesktopAds::defaultLoadFrames + 2);
    }
    void TearDown() override {
        // The runtime goes first, while the ad service it was using still exists.
        rt.reset();
        ads.reset();
        engine::Services::restoreDefaults();
    }
    // Draws the current state into an offscreen context of its own. The game is not stepped, so a
    // picture takes nothing from the card's time.
    engine::Bitmap shot(const std::string& name) {
        const glm::ivec2 size(rt->engine().input().screenSize());
        engine::OffscreenContext context(size);
        engine::Renderer renderer(rt->options().dataDir);
        context.bind();
        renderer.render(rt->engine(), size);
        engine::Bitmap picture = context.read();
        const auto dir = std::filesystem::path(DIVER_BIN_DIR).parent_path() / "shots";
        std::filesystem::create_directories(dir);
        engine::writePng((dir / name).string(), picture);
        return picture;
    }
    // Below the middle, where the card has no text.
    static glm::u8vec4 centre(const engine::Bitmap& b) { return b.at(b.width / 2, b.height / 4); }

    // Receives what the ad service writes, and the tests count requests in it. It is declared
    // before ads so that it is destroyed after it.
    std::ostringstream log;
    std::unique_ptr<engine::WindowAds> ads;
    std::unique_ptr<diver::Runtime> rt;
};

TEST_F(AdCard, TheInterstitialShowsAsACardForThreeSecondsAndTheMenuComesBack) {
    ADLoader* holder = ADLoader::find();
    ASSERT_NE(holder, nullptr);
    // Kept for comparison after the close, when a new request must have given the holder another
    // handle.
    const engine::AdHandle shown = holder->interstitialAd;
    ASSERT_TRUE(ads->isInterstitialLoaded(shown));
    holder->ShowInterstitial();
    rt->step();
    ASSERT_TRUE(ads->showingCard());

    const engine::Bitmap during = shot("ad-card-shown.png");
    EXPECT_EQ(centre(during), glm::u8vec4(32, 32, 40, 255));
    int bright = 0;
    // Each comparison adds 0 or 1. The card's plain area has a red value of 32, so pixels above
    // 200 in this row belong to the writing.
    for (int x = 0; x < during.width; ++x) bright += during.at(x, during.height / 2 + 60).r > 200;
    EXPECT_GT(bright, 0) << "the card says what it is";
    EXPECT_EQ(rt->engine().time().timeScale, 1.0f) << "an ad never stalls the game";

    // One step has already passed. A card of 3 seconds lasts 180 frames: here it is 179 frames in
    // and still up, and three more make 182, when it must be gone.
    rt->run(static_cast<int>(engine::WindowAds::cardSeconds * 60) - 2);
    EXPECT_TRUE(ads->showingCard());
    rt->run(3);
    EXPECT_FALSE(ads->showingCard());
    EXPECT_NE(holder->interstitialAd, shown) << "closed through the same events: a new request";

    const engine::Bitmap after = shot("ad-card-closed.png");
    EXPECT_NE(centre(after), centre(during));
}

TEST_F(AdCard, TheNextVideoIsAskedForAFrameAfterTheCardOpensAndTheRewardPaysOnceAtItsClose) {
    ADLoader* holder = ADLoader::find();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(ads->isRewardedVideoLoaded());
    engine::Prefs& prefs = rt->prefs();
    // Sets the stored gift time to 14:45. One reward of 30 minutes takes it back to 14:15 within
    // the same hour, while a second would give 13:45, so the minute and hour checks below reveal a
    // double payment.
    for (auto [key, value] :
         {std::pair{"GiftYear", 2025}, std::pair{"GiftMonth", 5}, std::pair{"GiftDay", 17},
          std::pair{"GiftHour", 14}, std::pair{"GiftMinute", 45}})
        prefs.setInt(key, value);
    game::ADManager::rewardChoose = "Gift-30min";
    // Counts requests by their log lines, going on one character after each match. The checks use
    // the difference to before, since a video was already loaded during setup.
    auto loads = [&] {
        int n = 0;
        const std::string text = log.str();
        for (size_t at = text.find("loading rewarded video"); at != std::string::npos;
             at = text.find("loading rewarded video", at + 1))
            ++n;
        return n;
    };
    const int before = loads();
    holder->ShowRewardedVideo();
    ASSERT_TRUE(ads->showingCard());
    rt->run(2);  // the opening event at the next frame, the request one frame after it
    EXPECT_EQ(loads(), before + 1);
    EXPECT_EQ(prefs.getInt("GiftMinute"), 45) << "the reward waits for the close";
    rt->run(static_cast<int>(engine::WindowAds::cardSeconds * 60));
    EXPECT_FALSE(ads->showingCard());
    // A further 60 frames leave time for a late payment or an extra request to show up.
    rt->run(60);
    EXPECT_EQ(prefs.getInt("GiftMinute"), 15);
    EXPECT_EQ(prefs.getInt("GiftHour"), 14);
    EXPECT_EQ(loads(), before + 1) << "the close asks for nothing more";
}

TEST_F(AdCard, TheBannerIsAStripAtTheBottomUntilHidden) {
    ADLoader* holder = ADLoader::find();
    ASSERT_NE(holder, nullptr);
    holder->ShowBanner();
    rt->step();
    EXPECT_TRUE(ads->showingBanner());
    const engine::Bitmap strip = shot("ad-banner.png");
    // Bitmap rows count from the bottom here, so row 4 lies inside the strip at the lower edge.
    EXPECT_EQ(strip.at(4, 4), glm::u8vec4(200, 200, 200, 255));
    holder->RemoveBanner();
    rt->step();
    EXPECT_FALSE(ads->showingBanner());
}

}  // namespace
