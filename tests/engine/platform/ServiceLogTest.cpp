#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FakeAds.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeNotifications.h"
#include "engine/platform/FakeReview.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

using Json = ServiceLog::Json;

// Fakes installed behind the recorders, the log started; all put back afterwards.
struct Recorded : ::testing::Test {
    Services& services = Services::instance();
    FakeAds ads{services.queue()};
    FakeAnalytics analytics{services.queue()};
    FakeNotifications notifications;
    FakeReview review{services.queue()};
    FakeWebClient web;
    Browser::Opener opener;

    void SetUp() override {
        Services::install({&ads, &analytics, &notifications, &review, &web});
        services.log().start();
        opener = Browser::setOpener([](const std::string&) { return true; });
    }
    void TearDown() override {
        Browser::setOpener(opener);
        services.log().stop();
        Services::restoreDefaults();
    }
    // The log without frames, one call per line.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (Json c : services.log().calls()) {
            c.erase("frame");
            out.push_back(c.dump());
        }
        return out;
    }
};

}  // namespace

TEST_F(Recorded, EveryCallIsLoggedInOrderWithWhatItCarried) {
    Ads& a = services.ads();
    a.initialize([] {});
    const AdHandle banner =
        a.createBanner("unit-b", BannerSize::AdaptiveLandscapeFullWidth, AdPosition::Bottom);
    a.loadBanner(banner, AdRequest{{{"npa", "1"}}});
    a.hideBanner(banner);
    const AdHandle inter = a.createInterstitial("unit-i", {});
    a.loadInterstitial(inter, AdRequest{});
    a.showInterstitial(inter);
    a.loadRewardedVideo(AdRequest{{{"npa", "0"}}}, "unit-r");
    a.showRewardedVideo();
    services.analytics().logEvent("level_end", {{"level", "Garden01"}, {"score", "1557"}});
    Notification n;
    n.id = 4;
    n.title = "Gift";
    n.text = "Ready";
    n.fireTime = *parseDateTime("2025-03-01T12:30:00");
    services.notifications().schedule(n);
    services.notifications().cancelScheduled(4);
    services.notifications().cancelAllDisplayed();
    services.review().requestReviewFlow([](bool, ReviewInfo) {});
    Browser::openUrl("https://example.org/privacy");
    Browser::openUrl("javascript:alert(1)");
    const std::vector<std::string> expected = {
        R"({"service":"ads","call":"initialize"})",
        R"({"service":"ads","call":"createBanner","unit":"unit-b"})",
        R"({"service":"ads","call":"loadBanner","unit":"unit-b","request":{"npa":"1"}})",
        R"({"service":"ads","call":"hideBanner","unit":"unit-b"})",
        R"({"service":"ads","call":"createInterstitial","unit":"unit-i"})",
        R"({"service":"ads","call":"loadInterstitial","unit":"unit-i","request":{}})",
        R"({"service":"ads","call":"showInterstitial","unit":"unit-i"})",
        R"({"service":"ads","call":"loadRewardedVideo","unit":"unit-r","request":{"npa":"0"}})",
        R"({"service":"ads","call":"showRewardedVideo","unit":"unit-r"})",
        R"({"service":"analytics","call":"logEvent","name":"level_end","parameters":{"level":"Garden01","score":"1557"}})",
        R"({"service":"notifications","call":"schedule","id":4,"title":"Gift","text":"Ready","fireTime":"2025-03-01T12:30:00","channel":""})",
        R"({"service":"notifications","call":"cancelScheduled","id":4})",
        R"({"service":"notifications","call":"cancelAllDisplayed"})",
        R"({"service":"review","call":"requestReviewFlow"})",
        R"({"service":"browser","call":"openUrl","url":"https://example.org/privacy","opened":true})",
        R"j({"service":"browser","call":"openUrl","url":"javascript:alert(1)","opened":false})j",
    };
    EXPECT_EQ(calls(), expected);
    ASSERT_EQ(ads.calls().size(), 9u);  // each call still reached the service
    EXPECT_EQ(notifications.cancelledIds(), std::vector<int>{4});
}

TEST_F(Recorded, WebRequestsAreLoggedWhenSentAndWhenTheyEnd) {
    Engine engine;  // frames for the log
    services.webClient().get("https://time.example/now?a=1");
    engine.frame(1.0f / 60.0f);
    web.requests()[0]->succeed(200, "3-1-2025/12:00:00");
    services.webClient().get("https://time.example/now?a=2");
    web.setAnswer(FakeWebClient::Answer::failure("timed out"));
    services.poll(std::chrono::system_clock::now());
    const std::vector<std::string> expected = {
        R"({"frame":1,"service":"web","call":"get","url":"https://time.example/now?a=1"})",
        R"({"frame":2,"service":"web","call":"get","url":"https://time.example/now?a=2"})",
        R"({"frame":2,"service":"web","call":"answered","url":"https://time.example/now?a=1","status":200,"text":"3-1-2025/12:00:00"})",
        R"({"frame":2,"service":"web","call":"failed","url":"https://time.example/now?a=2","status":0,"error":"timed out"})",
    };
    std::vector<std::string> got;
    for (const Json& c : services.log().calls()) got.push_back(c.dump());
    EXPECT_EQ(got, expected);
}

TEST_F(Recorded, NothingIsKeptWhileStopped) {
    services.log().stop();
    services.analytics().setCollectionEnabled(true);
    EXPECT_TRUE(services.log().calls().empty());
    EXPECT_TRUE(analytics.collectionEnabled());
}

}  // namespace engine
