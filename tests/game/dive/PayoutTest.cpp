/*
 * Runs the payout after a dive on a built canvas and checks coins, points, stored balance and
 * shown texts. Star marks that are false count as newly earned and add 20 coins and 20 points, on
 * top of what the flight has tallied in the result and the bonuses for the score. The coins are
 * worked out first, then the points.
 */
#include <gtest/gtest.h>

#include "tests/game/dive/CanvasFixture.h"

namespace {

class Payout : public divetest::CanvasFixture {
  protected:
    // A level with every mark true, as the check leaves a dive that earned nothing new.
    void level(const std::string& scene, const std::string& prefix, int stars) {
        // The marks exist only once the canvas is built, so they are set after it. A test then
        // clears those it wants paid.
        build({.scene = scene, .prefix = prefix, .stars = stars});
        goal->hasGot.assign(goal->hasGot.size(), true);
    }
    void pay(int finalScore) {
        result->score = finalScore;
        result->onCalcCoins();
        result->onCalcLevel();
    }
};

TEST_F(Payout, ScoreBonusesWithTheirRounding) {
    struct Case {
        int score, coins, points;
    };
    // Coins are 5 plus one per full 1000: 12345 gives 17. Points are 1.8 per full 200, rounded at
    // the end: 999 has 4 full steps, 7.2, so 7, and 2500 has 12, 21.6, so 22.
    const Case cases[] = {{0, 5, 0},        {199, 5, 0},          {200, 5, 2},   {600, 5, 5},
                          {999, 5, 7},      {1000, 6, 9},         {2500, 7, 22}, {3700, 8, 32},
                          {12345, 17, 110}, {1000000, 1005, 9000}};
    for (const Case& c : cases) {
        restart();
        level("City10", "City10", 5);
        pay(c.score);
        EXPECT_EQ(result->coins, c.coins) << c.score;
        EXPECT_EQ(result->level, c.points) << c.score;
        EXPECT_EQ(prefs().getInt("Coins"), c.coins) << c.score;
        EXPECT_EQ(textAt("VictoryMenu/Label/Coins/Text"), "+" + std::to_string(c.coins));
        EXPECT_EQ(textAt("VictoryMenu/Label/Level/Text"), "+" + std::to_string(c.points));
    }
}

TEST_F(Payout, NewStarsAndFlightTalliesArePaidWhole) {
    level("City10", "City10", 5);
    goal->hasGot[1] = false;
    goal->hasGot[4] = false;
    pay(2500);
    // Two new stars are 40; the score adds 7 coins and 22 points.
    EXPECT_EQ(result->coins, 47);
    EXPECT_EQ(result->level, 62);
    EXPECT_EQ(textAt("VictoryMenu/Label/Coins/Text"), "+47");
    EXPECT_EQ(textAt("VictoryMenu/Label/Level/Text"), "+62");
    EXPECT_EQ(prefs().getInt("Coins"), 47);
    EXPECT_EQ(prefs().getInt("Level"), 0);
    // 62 points move the bar by 62 / 200 = 0.31, short of a whole level.
    EXPECT_NEAR(prefs().getFloat("LevelLength"), 0.31f, 1e-5);
}

TEST_F(Payout, AFlightStarSlotIsNeverReadSoItsBonusComesOnlyFromTheTallies) {
    level("Garden05", "Garden5", 3);  // slot 2 is a flight ring
    goal->hasGot[2] = false;
    result->coins = 20;
    result->level = 20;
    pay(0);
    // The 20 from the flight plus the basic 5. Paying the cleared slot as well would make 45.
    EXPECT_EQ(result->coins, 25);
    EXPECT_EQ(result->level, 20);

    restart();
    level("Ice26", "Ice26", 5);  // slot 3 is a flight crate
    for (size_t i = 0; i < 5; ++i) goal->hasGot[i] = false;
    pay(0);
    // Five marks are cleared, but slot 3 is passed over.
    EXPECT_EQ(result->coins, 4 * 20 + 5);
}

TEST_F(Payout, TheBalanceStopsAtTheLargestInt) {
    // Adding 46 would overflow an int from either value, so the sum has to be capped, not wrapped.
    for (int stored : {2147483640, 2147483647}) {
        restart();
        prefs().setInt("Coins", stored);
        level("City10", "City10", 5);
        result->coins = 41;
        pay(0);  // 41 + 5 = 46 coins
        EXPECT_EQ(prefs().getInt("Coins"), 2147483647) << stored;
        EXPECT_EQ(textAt("Coins/Text"), "1B");
    }
}

TEST_F(Payout, ACrashWithNothingNewPaysFiveCoins) {
    level("Garden04", "Garden4", 3);
    // The crash does not take away the basic 5 coins.
    result->hitCollision = true;
    pay(0);
    EXPECT_EQ(textAt("VictoryMenu/Label/Coins/Text"), "+5");
    EXPECT_EQ(textAt("VictoryMenu/Label/Level/Text"), "+0");
    EXPECT_EQ(prefs().getInt("Coins"), 5);
}

TEST_F(Payout, ATwoStarLevelPaysAtMostTwoStars) {
    level("Garden02", "Garden2", 2);
    goal->hasGot.assign(2, false);
    pay(0);
    EXPECT_EQ(result->coins, 45);
}

TEST_F(Payout, TheEarlyLevelsArmTheReviewPromptAtEveryPayout) {
    // A stored 3 is overwritten, so an earlier value does not keep the prompt from being armed.
    prefs().setInt("AppReview", 3);
    level("Garden01", "Garden1", 2);
    pay(0);
    EXPECT_EQ(prefs().getInt("AppReview"), 1);

    restart();
    level("Garden05", "Garden5", 3);
    pay(0);
    EXPECT_EQ(prefs().getInt("AppReview"), 2);

    restart();
    level("Garden02", "Garden2", 2);
    pay(0);
    // restart() has emptied the prefs, so a missing key means this level wrote nothing.
    EXPECT_FALSE(prefs().hasKey("AppReview"));
}

TEST_F(Payout, OutsideTheLevelScenesNoCoinsButStillThePoints) {
    // There is no goal here, so level() cannot be used: it fills the goal's marks.
    build({.scene = "Garden32", .prefix = "Garden32", .stars = 0, .goal = false});
    result->level = 20;
    pay(2500);
    EXPECT_FALSE(prefs().hasKey("Coins"));
    EXPECT_EQ(result->coins, 0);
    // 20 from the flight plus 22 for the score, and 42 / 200 gives the 0.21 below.
    EXPECT_EQ(result->level, 42);
    EXPECT_NEAR(prefs().getFloat("LevelLength"), 0.21f, 1e-5);
}

}  // namespace
