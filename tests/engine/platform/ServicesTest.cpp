#include "engine/platform/Services.h"

#include <gtest/gtest.h>

#include "engine/platform/FakeAds.h"
#include "engine/platform/FakeWebClient.h"

namespace engine {
namespace {

TEST(ServicesTest, PollFinishesWebRequestsAndDeliversCallbacksOfInstalledServices) {
    Services& services = Services::instance();
    FakeAds ads(services.queue());
    FakeWebClient web;
    Services::install({.ads = &ads, .webClient = &web});

    int loaded = 0;
    services.ads().setRewardedVideoListener({.onLoaded = [&] { ++loaded; }});
    ads.fireRewardedVideoLoaded();
    web.setAnswer(FakeWebClient::Answer::success("7-4-2024/9:05:30"));
    auto request = services.webClient().get("http://127.0.0.1/date");
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(request->isDone());

    services.poll(std::chrono::system_clock::now());
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(request->succeeded());

    ads.fireRewardedVideoLoaded();
    Services::restoreDefaults();
    const size_t adCalls = ads.calls().size();
    services.ads().initialize([] {});
    services.webClient().get("not an address");
    EXPECT_EQ(ads.calls().size(), adCalls) << "a call reached an uninstalled service";
    EXPECT_EQ(web.requests().size(), 1u) << "a call reached an uninstalled service";
    services.poll(std::chrono::system_clock::now());
    EXPECT_EQ(loaded, 1) << "a callback of an uninstalled service ran";
}

}  // namespace
}  // namespace engine
