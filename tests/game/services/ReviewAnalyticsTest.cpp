/*
 * Checks two services against their fakes: the review prompt, which the stored AppReview number
 * steers at each Menu start, and analytics collection, which is switched on after the dependency
 * check. Tests complete the fakes' answers by hand where the state between request and answer
 * matters.
 */
#include <gtest/gtest.h>

#include "tests/game/services/ServicesFixture.h"

namespace {

class Review : public servicestest::ServicesFixture {
  protected:
    void menuWith(int appReview) {
        prefs().setInt("AppReview", appReview);
        rt->loadScene("Menu");
        frames(2);
    }
};

TEST_F(Review, TwoAsksOnceAndBecomesThreeAtOnce) {
    menuWith(2);
    EXPECT_EQ(review->requestCount(), 1);
    EXPECT_EQ(prefs().getInt("AppReview"), 3);
    ASSERT_TRUE(review->completeRequest(true));
    frames(2);
    ASSERT_EQ(review->launches().size(), 1u);
    ASSERT_TRUE(review->completeLaunch());
    frames(2);
    rt->loadScene("Menu");
    frames(2);
    EXPECT_EQ(review->requestCount(), 1);
    EXPECT_EQ(prefs().getInt("AppReview"), 3);
}

TEST_F(Review, OneAsksAtEveryMenuStartAndStaysOne) {
    // Lets the fake answer by itself, so both menu starts get as far as a launch.
    review->respondWith(true);
    menuWith(1);
    rt->loadScene("Menu");
    frames(2);
    EXPECT_EQ(review->requestCount(), 2);
    EXPECT_EQ(review->launches().size(), 2u);
    EXPECT_EQ(prefs().getInt("AppReview"), 1);
}

TEST_F(Review, ZeroAndThreeAskNothing) {
    for (int value : {0, 3}) menuWith(value);
    EXPECT_EQ(review->requestCount(), 0);
}

TEST_F(Review, AFailedRequestLaunchesNothingAndKeepsThree) {
    menuWith(2);
    ASSERT_TRUE(review->completeRequest(false));
    frames(3);
    EXPECT_TRUE(review->launches().empty());
    // The 3 is written when asking, not on success, so a failed request isn't repeated at the next
    // menu start.
    EXPECT_EQ(prefs().getInt("AppReview"), 3);
}

class Analytics : public servicestest::ServicesFixture {};

TEST_F(Analytics, CollectionEndsOnWhateverTheCheckFound) {
    for (auto status :
         {engine::DependencyStatus::Available, engine::DependencyStatus::Unavailable}) {
        relaunch();
        rt->loadScene("Launch");
        frames(2);
        EXPECT_EQ(analytics->checkCount(), 1);
        // No value, rather than false: nothing may set collection either way before the check
        // answers.
        EXPECT_FALSE(analytics->collectionEnabled().has_value());
        analytics->completeDependencyChecks(status);
        frame();
        EXPECT_EQ(analytics->collectionEnabled(), std::optional<bool>(true));
    }
}

}  // namespace
