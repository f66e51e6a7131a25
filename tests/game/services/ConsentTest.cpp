/*
 * Answers the consent screen as a player would and checks what is stored, when the ads holder
 * wakes and what its requests carry. The tests launch to the menu on fake services, tap objects by
 * their scene path, and then read the preferences, the static flags and the recorded ad calls. The
 * preference npa holds the answer, 1 for declined and 0 for accepted, and FirstStart marks that
 * one was given; until then the screen comes back and no ad call is made. A relaunch keeps the
 * store but replaces the fakes, so their counts begin again at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Browser.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuButtons.h"
#include "game/services/ADLoader.h"
#include "game/services/GDPRActivator.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Full paths in the loaded scene; the fixture's lookup throws and names the path when nothing is
// found there.
const char* const kScreen = "Consent/GDPR";
const char* const kAccept = "Consent/GDPR/Panel/Accept/Button";
const char* const kDecline = "Consent/GDPR/Panel/Dont Accept/Button";
const char* const kPrivacy = "Consent/GDPR/Panel/Privacy/Link";

class Consent : public servicestest::ServicesFixture {
  protected:
    bool showing() { return at(kScreen).activeInHierarchy(); }
    // Lists the npa value of each recorded call with this name, in order. A request without the
    // entry makes at throw, so it fails the test instead of being skipped.
    std::vector<std::string> npaOf(const std::string& call) {
        std::vector<std::string> out;
        for (auto& c : ads->callsNamed(call)) out.push_back(c.request.extras.at("npa"));
        return out;
    }
};

TEST_F(Consent, TheDeclineAnswerIsStoredAndWakesTheAdsHolder) {
    launchToMenu();
    ASSERT_TRUE(showing());
    // Gives a request sent too early the time to appear in the record.
    frames(30);
    EXPECT_TRUE(ads->calls().empty()) << "no ad before the answer";
    EXPECT_EQ(game::ADLoader::find(), nullptr);

    tap(kDecline);
    // The fallback of -1 is neither answer, so a missing key cannot pass for 0 or 1.
    EXPECT_EQ(prefs().getInt("npa", -1), 1);
    EXPECT_EQ(prefs().getInt("FirstStart"), 1);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(game::GDPRActivator::showGDPR);
    EXPECT_FALSE(game::MenuButtons::isHovering);
    ASSERT_NE(game::ADLoader::find(), nullptr);
    EXPECT_EQ(ads->count("initialize"), 1);
    EXPECT_EQ(ads->count("loadInterstitial"), 0) << "requested a frame after waking";
    frame();
    // Comparing the whole list checks the number as well as the value: exactly one request, and it
    // carries the answer 1.
    EXPECT_EQ(npaOf("loadInterstitial"), std::vector<std::string>{"1"});
    EXPECT_EQ(npaOf("loadRewardedVideo"), std::vector<std::string>{"1"});
}

TEST_F(Consent, AcceptedOnceTheNextLaunchKeepsEverythingAndWakesTheHolderAtMenuStart) {
    launchToMenu();
    tap(kAccept);
    EXPECT_EQ(prefs().getInt("npa", -1), 0);
    EXPECT_EQ(prefs().getInt("FirstStart"), 1);
    frame();
    EXPECT_EQ(npaOf("loadInterstitial"), std::vector<std::string>{"0"});
    // Stands in for a player's progress, which the next launch must leave as it is.
    prefs().setInt("Coins", 420);
    prefs().setInt("Level", 7);
    prefs().setInt("Hair", 53);
    frame();

    relaunch();
    launchToMenu();
    EXPECT_EQ(prefs().getInt("Coins"), 420);
    EXPECT_EQ(prefs().getInt("Level"), 7);
    EXPECT_EQ(prefs().getInt("Hair"), 53);
    EXPECT_FALSE(showing());
    EXPECT_NE(game::ADLoader::find(), nullptr);
    // The fakes are new since the relaunch, so this one call belongs to the second run, where
    // nothing was tapped and the stored answer alone woke the holder.
    EXPECT_EQ(ads->count("initialize"), 1);
}

TEST_F(Consent, UnansweredTheScreenShowsAtEveryMenuStartAndEveryLaunch) {
    launchToMenu();
    EXPECT_TRUE(showing());
    // Starts the menu again within the same run; the relaunch below covers a new run on the same
    // store.
    rt->loadScene("Menu");
    frames(2);
    EXPECT_TRUE(showing());
    relaunch();
    launchToMenu();
    EXPECT_TRUE(showing());
    EXPECT_FALSE(prefs().hasKey("FirstStart"));
    EXPECT_TRUE(ads->calls().empty());
}

TEST_F(Consent, TheScreenIsModal) {
    launchToMenu();
    auto* events = engine().system<engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    // A corner, the middle and the spot of another question in the menu. At each of them the
    // topmost hit must belong to the consent screen, so nothing behind it can be tapped.
    for (glm::vec2 point : {glm::vec2(4.0f, 4.0f), engine().input().screenCentre(),
                            centreOf("Canvas/GraphicsQuestion")}) {
        engine::Object* hit = events->raycast(point);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->isChildOf(at(kScreen))) << hit->path();
    }
    // While the screen is up the press is swallowed and no back key is seen. The same press
    // registers once the question has been answered.
    engine().input().pressBack();
    EXPECT_FALSE(engine().input().backKeyDown());
    frame();
    tap(kAccept);
    engine().input().pressBack();
    EXPECT_TRUE(engine().input().backKeyDown());
}

TEST_F(Consent, SlidingOffTheAcceptButtonGivesNoAnswer) {
    launchToMenu();
    engine::Transform& button = at(kAccept).transform();
    // Copied before the press, because the press changes the button's scale.
    const glm::vec3 rest = button.localScale();
    press(kAccept);
    EXPECT_TRUE(game::MenuButtons::isHovering);
    // A pressed button shrinks to 95 percent, so a resting scale of 1 becomes 0.95.
    EXPECT_FLOAT_EQ(button.localScale().x, rest.x * 0.95f);
    engine().input().pointerMove({1.0f, 1.0f});
    frame();
    EXPECT_FALSE(game::MenuButtons::isHovering);
    EXPECT_EQ(button.localScale(), rest);
    // The pointer is already off the button, so letting go here must not count as a click.
    engine().input().pointerUp({1.0f, 1.0f});
    frame();
    EXPECT_FALSE(prefs().hasKey("FirstStart"));
    EXPECT_TRUE(showing());
}

TEST_F(Consent, APressWhileAnotherButtonHoldsTheLatchDoesNothing) {
    launchToMenu();
    // The latch is static and shared by the buttons, so setting it imitates a press held
    // elsewhere. The taps must neither answer nor release it, as it is not theirs.
    game::MenuButtons::isHovering = true;
    tap(kDecline);
    tap(kAccept);
    EXPECT_FALSE(prefs().hasKey("npa"));
    EXPECT_FALSE(prefs().hasKey("FirstStart"));
    EXPECT_TRUE(game::MenuButtons::isHovering);
    EXPECT_TRUE(showing());
}

TEST_F(Consent, ALinkOpensExactlyTheAddressItsTextShows) {
    std::vector<std::string> opened;
    // Records the address instead of starting a browser; returning true reports it as opened.
    engine::Browser::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    launchToMenu();
    tap(kPrivacy);
    // Takes the recorder out again, because it refers to a local variable of this test while the
    // opener is kept outside it.
    engine::Browser::setOpener({});
    // The address of the settings' privacy row, shown on the link's text.
    EXPECT_EQ(opened, std::vector<std::string>{"https://diver.example/privacy"});
    // Text and target are compared with each other, so changing one without the other fails.
    EXPECT_EQ(engine().find("Consent/GDPR/Panel/Privacy")->getComponent<engine::Text>()->text,
              opened.at(0));
    EXPECT_TRUE(showing());
    EXPECT_FALSE(game::MenuButtons::isHovering);
}

TEST_F(Consent, AHolderBroughtByALaterLaunchSceneGoesWithoutRequestingAnything) {
    launchToMenu();
    tap(kDecline);
    frames(2);
    // Remembered to compare identity: the second launch scene brings its own holder, and the first
    // one has to be the survivor.
    engine::Object* kept = game::ADLoader::holder();
    rt->loadScene("Launch");
    frames(3);
    EXPECT_EQ(game::ADLoader::holder(), kept);
    EXPECT_EQ(engine().findAllWithTag("ADs").size(), 1u);
    EXPECT_EQ(ads->count("initialize"), 1);
    // A total for the whole run. The one request is the first holder's, so the newcomer left
    // before it sent any.
    EXPECT_EQ(ads->count("loadInterstitial"), 1);
}

}  // namespace

namespace {

TEST_F(Consent, AnsweringAgainFromTheSettingsChangesTheAnswerAndRedrawsTheRow) {
    launchToMenu();
    tap(kAccept);
    at("Canvas/GraphicsQuestion").setActive(false);  // the first start's other question
    at("Canvas/Settings").setActive(true);
    frames(2);
    const char* const row = "Canvas/Settings/Label/Banner/Ads";
    EXPECT_TRUE(at(std::string(row) + "/Switch/On").activeSelf());
    // Tapping the row brings the screen back even though FirstStart is already set.
    tap(row);
    ASSERT_TRUE(showing());
    tap(kDecline);
    EXPECT_FALSE(showing());
    EXPECT_EQ(prefs().getInt("npa"), 1);
    EXPECT_EQ(prefs().getInt("FirstStart"), 1);
    // Both halves of the switch are checked, since the row has to be redrawn while it stays open.
    EXPECT_TRUE(at(std::string(row) + "/Switch/Off").activeSelf());
    EXPECT_FALSE(at(std::string(row) + "/Switch/On").activeSelf());
    EXPECT_EQ(ads->count("initialize"), 1) << "an awake holder is not affected";
}

}  // namespace
