// The gift button on the real web client, against a date endpoint of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/runtime/Runtime.h"
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "game/profile/DailyTimer.h"
#include "tests/support/LinkedData.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Wraps a body in a 200 reply, so the cases differ only in the text the client has to parse.
std::string answer(const std::string& body) {
    return test::httpAnswer("200 OK", body);
}

// Each test points the menu at a loopback server through playMenu, which returns once the gift's
// state is decided, then reads the timer and the labels.
class GiftWebClient : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::bypassProxies(); }

    // The menu on the real client until the gift's state is decided (the time row's waiting
    // circle hides), within a bound so a fault cannot hang the test.
    void playMenu(const std::string& url, const std::string& name) {
        // Every run gets a data directory named by the caller, whose endpoint file holds the
        // test's url. Two runs in one test therefore need different names.
        test::linkedData(DIVER_DATA_DIR, tmp.path() / name, "services/dateEndpoint.json",
                         "{\"url\": \"" + url + "\"}");
        // Must be read before the install below replaces it, since close puts this pointer back.
        previous = engine::Services::installed().webClient;
        engine::Services::install({.webClient = &client});
        diver::RuntimeOptions opts;
        opts.dataDir = (tmp.path() / name).string();
        opts.prefsPath = ":memory:";
        rt = std::make_unique<diver::Runtime>(opts);
        // Stored before the scene loads, so the gift timer starts from 1 March 2025, 06:00.
        for (auto [key, value] : {std::pair{"GraphicsQuestion", 1},
                                  {"GiftYear", 2025},
                                  {"GiftMonth", 3},
                                  {"GiftDay", 1},
                                  {"GiftHour", 6}})
            rt->prefs().setInt(key, value);
        rt->loadScene("Menu");
        rt->step();
        engine::Object& circle = *rt->engine().find("Canvas/GiftMenu/Label/Time/Circle");
        // The requests run in real time, so frames are stepped against the wall clock with a short
        // sleep. The 5 s bound is far above the client's 300 ms timeouts.
        const auto start = std::chrono::steady_clock::now();
        while (circle.activeSelf() && std::chrono::steady_clock::now() - start < 5s) {
            rt->step();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_FALSE(circle.activeSelf()) << "no decision within the bound";
    }
    // The run ends and the client from before is back in place.
    void close() {
        // The runtime goes first, while the client it was started with is still installed. A
        // second call, from TearDown after a test's own close, finds both members empty and does
        // nothing.
        rt.reset();
        if (previous) engine::Services::install({.webClient = previous});
        previous = nullptr;
    }
    void TearDown() override { close(); }

    game::DailyTimer& timer() {
        return *rt->engine().find("Canvas/GiftButton")->getComponent<game::DailyTimer>();
    }
    bool shown(const std::string& path) { return rt->engine().find(path)->activeSelf(); }
    std::string text(const std::string& path) {
        return rt->engine().find(path)->getComponent<engine::Text>()->text;
    }
    void expectStoredTimeKept() {
        // playMenu seeds only the hour. The minute and the Gift flag were left unset, so a zero
        // there shows the run stored nothing.
        EXPECT_EQ(rt->prefs().getInt("GiftHour"), 6);
        EXPECT_EQ(rt->prefs().getInt("GiftMinute"), 0);
        EXPECT_EQ(rt->prefs().getInt("Gift"), 0);
    }

    test::TempDir tmp;
    // Short timeouts let the stalled server fail quickly. The client is declared before the
    // runtime and so outlives it.
    engine::CurlWebClient client{engine::CurlWebClient::Timeouts{300ms, 300ms}};
    engine::WebClient* previous = nullptr;
    std::unique_ptr<diver::Runtime> rt;
};

TEST_F(GiftWebClient, TheServersDateStartsTheCountdown) {
    // Month, day, year, then the time: noon on the stored day. Six hours gone and six left make a
    // twelve-hour wait.
    test::LoopbackServer server(answer("3-1-2025/12:00:00\r\n"));
    playMenu(server.url(), "date");
    EXPECT_TRUE(timer().hasInternet);
    EXPECT_EQ(timer().hasTime, 2);
    // Six hours since the stored 06:00, less the first tick's second.
    EXPECT_EQ(text("Canvas/GiftMenu/Label/Time/Text"), "05:59:59");
    EXPECT_EQ(server.connections(), 2);  // the reachability request, then the time request
    expectStoredTimeKept();
}

TEST_F(GiftWebClient, AMalformedAnswerOrATimeOutIsTheOfflineState) {
    test::LoopbackServer garbage(answer("garbage"));
    test::LoopbackServer stalled("", /*stall=*/true);
    for (const auto& [name, url] :
         {std::pair{"malformed", garbage.url()}, {"stalled", stalled.url()}}) {
        SCOPED_TRACE(name);
        playMenu(url, name);
        EXPECT_FALSE(timer().hasInternet);
        EXPECT_TRUE(shown("Canvas/GiftButton/Label/Wifi"));
        EXPECT_TRUE(shown("Canvas/GiftMenu/Label/Time/Wifi"));
        EXPECT_FALSE(shown("Canvas/GiftButton/Circle"));
        expectStoredTimeKept();
        // Needed on each pass: without it the next playMenu would save this fixture's own client
        // as the previous one.
        close();
    }
    // A garbage body still answers the reachability request, so the time request follows. The
    // stalled server times out on the first request and gets no second.
    EXPECT_EQ(garbage.connections(), 2);
    EXPECT_EQ(stalled.connections(), 1);
}

}  // namespace
