/*
 * Checks that ad events reach the game through the main thread queue, in order, and only while
 * their receiver still exists. Each test makes a queue, a service and a log whose listeners turn
 * events into strings, then triggers events, drains the queue and compares the log. The fake
 * service is fired by hand, also from a second thread, while the desktop one finishes its loads
 * after a set number of polls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopAds.h"
#include "engine/platform/FakeAds.h"

namespace engine {
namespace {

// Writes every event an ads service delivers, with the thread it arrived on.
struct EventLog {
    std::vector<std::string> events;
    // Taken when the log is made, so the log has to be built on the thread that later drains the
    // queue.
    std::thread::id mainThread = std::this_thread::get_id();
    int offMainLoop = 0;

    void add(std::string event) {
        if (std::this_thread::get_id() != mainThread) ++offMainLoop;
        events.push_back(std::move(event));
    }

    // The handlers hold a pointer to this log and their own copy of the name, so the log must
    // outlive every delivery.
    InterstitialListener interstitial(const std::string& name) {
        return {[this, name] { add(name + " loaded"); },
                [this, name](const std::string& e) { add(name + " failedToLoad " + e); },
                [this, name] { add(name + " opened"); }, [this, name] { add(name + " closed"); }};
    }

    RewardedVideoListener rewarded() {
        return {[this] { add("video loaded"); },
                [this](const std::string& e) { add("video failedToLoad " + e); },
                [this] { add("video opened"); },
                [this](const std::string& e) { add("video failedToShow " + e); },
                [this] { add("video closed"); },
                [this](const std::string& type, double amount) {
                    // The cast drops the decimals that to_string would print for a double: 5.0
                    // gives "5", not "5.000000".
                    add("video earned " + type + " " + std::to_string(static_cast<int>(amount)));
                }};
    }
};

using Events = std::vector<std::string>;

TEST(FakeAdsTest, EventsFiredOnAnotherThreadArriveOnTheMainLoopInOrder) {
    MainThreadQueue queue;
    FakeAds ads(queue);
    EventLog log;
    AdHandle first = ads.createInterstitial("unit-i", log.interstitial("first"));
    ads.setRewardedVideoListener(log.rewarded());

    std::thread service([&] {
        ads.fireInterstitialLoaded(first);
        ads.fireRewardedVideoLoaded();
        ads.fireRewardedVideoOpened();
        ads.fireUserEarnedReward("coins", 5);
        ads.fireInterstitialFailedToLoad(first, "no fill");
        ads.fireRewardedVideoClosed();
    });
    // Joining first makes it certain that all six events were fired, and that nothing else touches
    // the log while it is read.
    service.join();
    EXPECT_TRUE(log.events.empty()) << "an event reached the game before the drain";

    queue.drain();
    EXPECT_EQ(log.events,
              (Events{"first loaded", "video loaded", "video opened", "video earned coins 5",
                      "first failedToLoad no fill", "video closed"}));
    EXPECT_EQ(log.offMainLoop, 0);
    EXPECT_FALSE(ads.isInterstitialLoaded(first));
    // The fake keeps the video marked as loaded after it was opened and closed; in DesktopAds,
    // showing uses it up.
    EXPECT_TRUE(ads.isRewardedVideoLoaded());
}

TEST(FakeAdsTest, NoEventReachesADestroyedInterstitial) {
    MainThreadQueue queue;
    FakeAds ads(queue);
    EventLog log;
    // As the game does: a closed interstitial is destroyed by its own handler and replaced.
    AdHandle first = 0;
    // The handler below captures the handle by reference, because it gets its value only once
    // createInterstitial has returned.
    InterstitialListener listener = log.interstitial("first");
    listener.onClosed = [&] {
        log.add("first closed");
        ads.destroyInterstitial(first);
        ads.createInterstitial("unit-i", log.interstitial("second"));
    };
    first = ads.createInterstitial("unit-i", listener);

    ads.fireInterstitialOpened(first);
    ads.fireInterstitialClosed(first);
    ads.fireInterstitialLoaded(first);  // already on its way when the handler destroys it
    queue.drain();
    // The replacement was made inside the handler, which drops the returned handle, so it is asked
    // for here.
    AdHandle second = ads.lastInterstitial();
    ASSERT_NE(second, first);
    ads.fireInterstitialLoaded(first);
    ads.fireInterstitialLoaded(second);
    queue.drain();

    EXPECT_EQ(log.events, (Events{"first opened", "first closed", "second loaded"}));
    EXPECT_FALSE(ads.isInterstitialLoaded(first));
    EXPECT_TRUE(ads.isInterstitialLoaded(second));
}

TEST(FakeAdsTest, EventsOfAServiceThatIsGoneAreDropped) {
    MainThreadQueue queue;
    EventLog log;
    {
        FakeAds ads(queue);
        ads.setRewardedVideoListener(log.rewarded());
        ads.fireRewardedVideoLoaded();
    }
    // The event was queued while the service lived and is drained after its end. Queue and log are
    // declared outside the block so that they outlast it.
    queue.drain();
    EXPECT_TRUE(log.events.empty());
}

TEST(DesktopAdsTest, LoadsAfterItsFramesAndShowsCloseAtOnce) {
    MainThreadQueue queue;
    std::ostringstream out;
    // The 3 is the number of polls a load takes: the two in the loop below leave both ads
    // unloaded, and the third completes them together.
    DesktopAds ads(queue, out, 3);
    EventLog log;
    ads.setRewardedVideoListener(log.rewarded());
    AdHandle interstitial = ads.createInterstitial("unit-i", log.interstitial("inter"));
    ads.loadInterstitial(interstitial, AdRequest{{{"npa", "1"}}});
    ads.loadRewardedVideo(AdRequest{{{"npa", "1"}}}, "unit-v");

    // Showing without a loaded video is answered with a failedToShow event instead of an
    // exception.
    ads.showRewardedVideo();  // nothing loaded yet
    for (int frame = 1; frame <= 2; ++frame) {
        ads.poll();
        queue.drain();
    }
    EXPECT_FALSE(ads.isInterstitialLoaded(interstitial));
    EXPECT_EQ(log.events, (Events{"video failedToShow DesktopAds::showRewardedVideo: no "
                                  "rewarded video loaded"}));
    // Leaves only the events of the successful round for the next comparison.
    log.events.clear();

    ads.poll();
    queue.drain();
    EXPECT_TRUE(ads.isInterstitialLoaded(interstitial));
    EXPECT_TRUE(ads.isRewardedVideoLoaded());
    ads.showInterstitial(interstitial);
    ads.showRewardedVideo();
    queue.drain();
    EXPECT_EQ(log.events, (Events{"inter loaded", "video loaded", "inter opened", "inter closed",
                                  "video opened", "video earned Reward 1", "video closed"}));
    // One showing uses up a load, so each ad would have to be loaded again before the next.
    EXPECT_FALSE(ads.isInterstitialLoaded(interstitial));
    EXPECT_FALSE(ads.isRewardedVideoLoaded());
    EXPECT_NE(out.str().find("unit 'unit-i' (npa=1)"), std::string::npos) << out.str();
    // A handle that was never given out is an error of the caller and throws at once, with no
    // event.
    EXPECT_THROW(ads.showInterstitial(interstitial + 100), std::invalid_argument);
}

}  // namespace
}  // namespace engine
