#include "game/levels/rules/GoalEvaluator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/rules/RealTable.h"
#include "tests/support/CaseName.h"

namespace {

using game::GoalFlag;
using game::GoalInput;
using game::GoalRow;
using game::StarKind;
using game::StarRule;
using rulestest::levelRow;
using rulestest::realTable;

// A dive outcome, built up one field at a time.
struct Dive {
    GoalInput in;
    Dive& score(std::int32_t s, std::int32_t e = 0) {
        in.score = s;
        in.entry = e;
        return *this;
    }
    Dive& entry(std::int32_t e) {
        in.entry = e;
        return *this;
    }
    Dive& flips(float r) {
        in.rotationCount = r;
        return *this;
    }
    Dive& trick(std::string name, float weight = 0.0f) {
        in.trickName = std::move(name);
        in.trickPoseWeight = weight;
        return *this;
    }
    Dive& flag(GoalFlag f) {
        in.flags[f] = true;
        return *this;
    }
    Dive& crash() {
        in.hitCollision = true;
        return *this;
    }
    Dive& cones(std::int32_t n) {
        in.coneCounter = n;
        return *this;
    }
};

Dive dive() {
    return {};
}

GoalRow oneSlot(StarRule rule, std::vector<GoalFlag> flags = {}) {
    GoalRow row;
    row.scene = "Test01";
    row.map = "Test";
    row.level = 1;
    row.slots = {rule};
    row.flags = std::move(flags);
    return row;
}

// One phrase at its edges, the same dive ending in the water and in a crash.
struct PhraseCase {
    const char* what;
    GoalRow row;
    GoalInput in;
    bool onWater;
    bool onCrash;
};

class Phrase : public testing::TestWithParam<PhraseCase> {};

TEST_P(Phrase, HoldsOnItsPathOnly) {
    const PhraseCase& c = GetParam();
    GoalInput water = c.in;
    water.hitCollision = false;
    GoalInput crashed = c.in;
    crashed.hitCollision = true;
    EXPECT_EQ(!game::slotsToAward(c.row, water).empty(), c.onWater) << c.what << " (water)";
    EXPECT_EQ(!game::slotsToAward(c.row, crashed).empty(), c.onCrash) << c.what << " (crash)";
}

using enum GoalFlag;
const GoalRow score1250 = oneSlot({StarKind::score, 1250});
const GoalRow score250 = oneSlot({StarKind::score, 250});
const GoalRow entry9 = oneSlot({StarKind::entryAbove, 9});
const GoalRow entry7 = oneSlot({StarKind::entryAbove, 7});
const GoalRow entryTen = oneSlot({StarKind::entryTen});
const GoalRow flips3 = oneSlot({StarKind::flips, 3});
const GoalRow half = oneSlot({StarKind::halfFlip});
const GoalRow whole = oneSlot({StarKind::wholeFlip});
const GoalRow backflip2 = oneSlot({StarKind::backflipFlips, 2});
const GoalRow backflip25 = oneSlot({StarKind::backflipFlips, 2.5});
const GoalRow bomb = oneSlot({StarKind::bombTrick});
const GoalRow ring = oneSlot({StarKind::ringFlag}, {throughRing});
const GoalRow ringOfTwo = oneSlot({StarKind::ringFlag}, {throughRing1, throughRing2});
const GoalRow rings = oneSlot({StarKind::ringFlags}, {throughRing1, throughRing2});
const GoalRow secondRing = oneSlot({StarKind::secondRingFlag}, {throughRing1, throughRing2});
const GoalRow pipeOfTwo = oneSlot({StarKind::pipeFlag}, {throughPipe1, throughPipe2});
const GoalRow pipes = oneSlot({StarKind::pipeFlags}, {throughPipe1, throughPipe2});
const GoalRow pipe = oneSlot({StarKind::pipeFlag}, {throughPipe});
const GoalRow donut = oneSlot({StarKind::donutFlag}, {throughDonut});
const GoalRow ringBackflip = oneSlot({StarKind::ringFlagBackflip}, {throughRing});
const GoalRow pipeBackflip = oneSlot({StarKind::pipeFlagBackflip}, {throughPipe});
const GoalRow basketBoth = oneSlot({StarKind::basketWaterOrCrash}, {throughBasket});
const GoalRow plainCrash = oneSlot({StarKind::crash});
const GoalRow trash = oneSlot({StarKind::crashTrash}, {inTrash});
const GoalRow tire = oneSlot({StarKind::crashTire}, {throughTire});
const GoalRow barrel = oneSlot({StarKind::crashBarrel}, {inBarell});
const GoalRow basketCrash = oneSlot({StarKind::crashBasket}, {throughBasket});
const GoalRow cones4 = oneSlot({StarKind::cones, 4});

const Dive everything = dive()
                            .score(5000, 10)
                            .flips(5)
                            .trick("Backflip")
                            .flag(throughRing)
                            .flag(throughPipe)
                            .flag(throughDonut);

INSTANTIATE_TEST_SUITE_P(
    GoalEvaluator, Phrase,
    testing::Values(
        PhraseCase{"1150 + 100 x 1 meets 1250", score1250, dive().score(1150, 1).in, true, false},
        PhraseCase{"1149 + 100 x 1 misses 1250", score1250, dive().score(1149, 1).in, false, false},
        PhraseCase{"a crash never meets a score", score1250, dive().score(9999, 10).in, true,
                   false},
        PhraseCase{"the final score stops at the largest int", score250,
                   dive().score(std::numeric_limits<std::int32_t>::max(), 1).in, true, false},
        PhraseCase{"10 is above 9", entry9, dive().entry(10).in, true, false},
        PhraseCase{"9 is not above 9", entry9, dive().entry(9).in, false, false},
        PhraseCase{"8 is above 7", entry7, dive().entry(8).in, true, false},
        PhraseCase{"7 is not above 7", entry7, dive().entry(7).in, false, false},
        PhraseCase{"10 is 10", entryTen, dive().entry(10).in, true, false},
        PhraseCase{"9 is not 10", entryTen, dive().entry(9).in, false, false},
        PhraseCase{"3 flips meet 3", flips3, dive().flips(3).in, true, false},
        PhraseCase{"2.5 flips miss 3", flips3, dive().flips(2.5f).in, false, false},
        PhraseCase{"2.999 flips miss 3", flips3, dive().flips(2.999f).in, false, false},
        PhraseCase{"0.5 is a half flip", half, dive().flips(0.5f).in, true, false},
        PhraseCase{"2.5 is a half flip", half, dive().flips(2.5f).in, true, false},
        PhraseCase{"3 is no half flip", half, dive().flips(3).in, false, false},
        PhraseCase{"0 is a whole flip", whole, dive().flips(0).in, true, false},
        PhraseCase{"3 is a whole flip", whole, dive().flips(3).in, true, false},
        PhraseCase{"3.5 is no whole flip", whole, dive().flips(3.5f).in, false, false},
        PhraseCase{"Backflip Pike with 2 meets backflip 2", backflip2,
                   dive().trick("Backflip Pike").flips(2).in, true, false},
        PhraseCase{"Backflip Pike with 2 misses backflip 2.5", backflip25,
                   dive().trick("Backflip Pike").flips(2).in, false, false},
        PhraseCase{"Frontflip never meets a backflip rule", backflip2,
                   dive().trick("Frontflip").flips(4).in, false, false},
        PhraseCase{"trick names are case-sensitive", backflip2,
                   dive().trick("backflip").flips(4).in, false, false},
        PhraseCase{"Cannonball at exactly 0.5", bomb, dive().trick("Cannonball", 0.5f).in, true,
                   false},
        PhraseCase{"Cannonball at 0.49", bomb, dive().trick("Cannonball", 0.49f).in, false, false},
        PhraseCase{"Board Bomb fully blended", bomb, dive().trick("Board Bomb", 1).in, true, false},
        PhraseCase{"Candle is no bomb", bomb, dive().trick("Candle", 1).in, false, false},
        PhraseCase{"ring passed", ring, dive().flag(throughRing).in, true, false},
        PhraseCase{"ring missed", ring, dive().in, false, false},
        PhraseCase{"a two-ring level's ring flag reads the first ring", ringOfTwo,
                   dive().flag(throughRing1).in, true, false},
        PhraseCase{"a two-ring level ignores throughRing", ringOfTwo, dive().flag(throughRing).in,
                   false, false},
        PhraseCase{"both rings", rings, dive().flag(throughRing1).flag(throughRing2).in, true,
                   false},
        PhraseCase{"first ring only", rings, dive().flag(throughRing1).in, false, false},
        PhraseCase{"second ring only", rings, dive().flag(throughRing2).in, false, false},
        PhraseCase{"second ring flag", secondRing, dive().flag(throughRing2).in, true, false},
        PhraseCase{"a two-pipe level's pipe flag reads the first pipe", pipeOfTwo,
                   dive().flag(throughPipe1).in, true, false},
        PhraseCase{"both pipes", pipes, dive().flag(throughPipe1).flag(throughPipe2).in, true,
                   false},
        PhraseCase{"second pipe only", pipes, dive().flag(throughPipe2).in, false, false},
        PhraseCase{"pipe passed", pipe, dive().flag(throughPipe).in, true, false},
        PhraseCase{"donut passed", donut, dive().flag(throughDonut).in, true, false},
        PhraseCase{"donut missed", donut, dive().flag(throughRing).in, false, false},
        PhraseCase{"ring and a backflip with half a flip", ringBackflip,
                   dive().flag(throughRing).trick("Reverse Backflip Pike").flips(0.5f).in, true,
                   false},
        PhraseCase{"ring and a Frontflip", ringBackflip,
                   dive().flag(throughRing).trick("Frontflip").flips(5).in, false, false},
        PhraseCase{"a backflip without the ring", ringBackflip, dive().trick("Backflip").in, false,
                   false},
        PhraseCase{"pipe and a backflip", pipeBackflip,
                   dive().flag(throughPipe).trick("Backflip Grab").in, true, false},
        PhraseCase{"basket on either path", basketBoth, dive().flag(throughBasket).in, true, true},
        PhraseCase{"no basket on either path", basketBoth, dive().in, false, false},
        PhraseCase{"a crash star, whatever the dive did", plainCrash, everything.in, false, true},
        PhraseCase{"crash in the trash", trash, dive().flag(inTrash).in, false, true},
        PhraseCase{"crash beside the trash", trash, dive().in, false, false},
        PhraseCase{"crash through the tire", tire, dive().flag(throughTire).in, false, true},
        PhraseCase{"crash beside the tire", tire, dive().in, false, false},
        PhraseCase{"crash after the barrel", barrel, dive().flag(inBarell).in, false, true},
        PhraseCase{"crash after the basket", basketCrash, dive().flag(throughBasket).in, false,
                   true},
        PhraseCase{"cones are for the result sequence", cones4, dive().cones(4).in, false, false},
        PhraseCase{"flight stars are for the obstacles", oneSlot({StarKind::flightRing}),
                   everything.in, false, false}),
    [](const auto& c) { return test::caseName(c.index, c.param.what); });

TEST(GoalEvaluator, AllSevenBackflipsAndBothBombs) {
    for (const char* name :
         {"Backflip", "Backflip Pike", "Reverse Backflip", "Reverse Backflip Pike",
          "Backflip Layout", "Reverse Backflip Layout", "Backflip Grab"}) {
        EXPECT_TRUE(game::isBackflipTrick(name)) << name;
        EXPECT_FALSE(game::isBombTrick(name)) << name;
    }
    for (const char* name : {"Frontflip", "Backflip ", "Reverse backflip", "", "Cannonball"}) {
        EXPECT_FALSE(game::isBackflipTrick(name)) << name;
    }
    EXPECT_TRUE(game::isBombTrick("Cannonball"));
    EXPECT_TRUE(game::isBombTrick("Board Bomb"));
    EXPECT_FALSE(game::isBombTrick("Board bomb"));
}

TEST(GoalEvaluator, HalfAndWholeAreOppositesOverTheDiveFlipCounts) {
    for (int halves = 0; halves <= 40; ++halves) {
        const float r = static_cast<float>(halves) * 0.5f;
        EXPECT_EQ(game::isHalfFlip(r), halves % 2 == 1) << r;
    }
}

// A real level with a dive; the slots the check awards, exactly, in slot order.
struct LevelCase {
    const char* scene;
    const char* what;
    GoalInput in;
    std::vector<int> awarded;
};

class Level : public testing::TestWithParam<LevelCase> {};

TEST_P(Level, AwardsExactlyTheseSlots) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(game::slotsToAward(levelRow(c.scene), c.in), c.awarded) << c.scene << ": " << c.what;
}

using V = std::vector<int>;
INSTANTIATE_TEST_SUITE_P(
    GoalEvaluator, Level,
    testing::Values(
        LevelCase{"Garden01", "1 flip and grade 3", dive().flips(1).entry(3).in, V{0, 1}},
        LevelCase{"Garden01", "0.5 flips and grade 2", dive().flips(0.5f).entry(2).in, V{}},
        LevelCase{"Garden02", "50 + 100 x 2 = 250", dive().score(50, 2).in, V{0}},
        LevelCase{"Garden02", "grade 4 is not above 4", dive().score(0, 4).in, V{0}},
        LevelCase{"Garden02", "grade 5", dive().score(0, 5).in, V{0, 1}},
        LevelCase{"Garden02", "249", dive().score(249, 0).in, V{}},
        LevelCase{"Garden04", "a crash after 2 flips", dive().flips(2).crash().in, V{1}},
        LevelCase{"Garden04", "water never earns the crash star", dive().flips(2).entry(7).in,
                  V{0, 2}},
        LevelCase{"Garden14", "crash after the basket", dive().flag(throughBasket).crash().in,
                  V{0}},
        LevelCase{"Garden14", "crash without the basket", dive().flag(throughRing).crash().in, V{}},
        LevelCase{"Garden14", "water after basket and ring",
                  dive().flag(throughBasket).flag(throughRing).in, V{0, 4}},
        LevelCase{"Garden17", "crash in the trash", dive().flag(inTrash).crash().in, V{0}},
        LevelCase{"Garden17", "crash beside the trash", dive().crash().in, V{}},
        LevelCase{"Garden17", "water after the trash", dive().flag(inTrash).in, V{}},
        LevelCase{"Garden18", "only the first ring", dive().flag(throughRing1).in, V{}},
        LevelCase{"Garden18", "both rings", dive().flag(throughRing1).flag(throughRing2).in, V{0}},
        LevelCase{"Garden20", "2.5 flips", dive().flips(2.5f).in, V{0, 3}},
        LevelCase{"Garden20", "3 flips", dive().flips(3).in, V{3}},
        LevelCase{"Garden27", "3 flips", dive().flips(3).in, V{1, 2}},
        LevelCase{"Garden27", "3.5 flips", dive().flips(3.5f).in, V{1, 3}},
        LevelCase{"Garden27", "the cones are not the check's", dive().flips(3).cones(4).in,
                  V{1, 2}},
        LevelCase{"Garden29", "grade 9", dive().entry(9).in, V{3}},
        LevelCase{"Garden29", "grade 10", dive().entry(10).in, V{1, 3}},
        LevelCase{"Garden11", "Reverse Backflip Layout, 1 flip",
                  dive().trick("Reverse Backflip Layout").flips(1).in, V{1}},
        LevelCase{"Garden11", "Frontflip, 4 flips", dive().trick("Frontflip").flips(4).in, V{}},
        LevelCase{"Garden12", "ten cones", dive().cones(10).in, V{}},
        LevelCase{"Harbour01", "Backflip, 2.5", dive().trick("Backflip").flips(2.5f).in, V{1, 4}},
        LevelCase{"Harbour01", "Frontflip, 2.5", dive().trick("Frontflip").flips(2.5f).in, V{4}},
        LevelCase{"Harbour01", "1700 + 300", dive().score(1700, 3).in, V{0}},
        LevelCase{"Harbour01", "1999", dive().score(1999, 0).in, V{}},
        LevelCase{"Harbour05", "2.5 flips", dive().flips(2.5f).in, V{3}},
        LevelCase{"Harbour05", "3 flips", dive().flips(3).in, V{2}},
        LevelCase{"Harbour05", "no flip", dive().in, V{2}},
        LevelCase{"Harbour12", "a crash", dive().flips(4).trick("Backflip").crash().in, V{3}},
        LevelCase{"Harbour02", "a crash", dive().crash().in, V{}},
        LevelCase{"Harbour22", "crash through the tire", dive().flag(throughTire).crash().in, V{0}},
        LevelCase{"Harbour22", "crash beside the tire", dive().crash().in, V{}},
        LevelCase{"Harbour22", "water after the tire", dive().flag(throughTire).in, V{}},
        LevelCase{"Harbour17", "only the first ring", dive().flag(throughRing1).in, V{}},
        LevelCase{"Harbour28", "only the first pipe", dive().flag(throughPipe1).in, V{}},
        LevelCase{"Harbour28", "both pipes", dive().flag(throughPipe1).flag(throughPipe2).in, V{0}},
        LevelCase{"Harbour19", "the pipe alone", dive().flag(throughPipe).in, V{0}},
        LevelCase{"Harbour19", "the ring alone", dive().flag(throughRing).in, V{1}},
        LevelCase{"Harbour25", "pipe, backflip, half a flip",
                  dive().flag(throughPipe).trick("Reverse Backflip Pike").flips(0.5f).in, V{0}},
        LevelCase{"Harbour25", "pipe, Frontflip", dive().flag(throughPipe).trick("Frontflip").in,
                  V{}},
        LevelCase{"Harbour10", "Board Bomb below half", dive().trick("Board Bomb", 0.49f).in, V{}},
        LevelCase{"Harbour10", "Board Bomb at half", dive().trick("Board Bomb", 0.5f).in, V{2}},
        LevelCase{"Harbour04", "the wrecking ball's star is never the check's",
                  dive().flips(2.5f).score(2000, 10).in, V{1, 2, 3, 4}},
        LevelCase{"Cliffs01", "2.5 flips", dive().flips(2.5f).in, V{0, 4}},
        LevelCase{"Cliffs01", "3 flips", dive().flips(3).in, V{0}},
        LevelCase{"Cliffs01", "2000 + 300", dive().score(2000, 3).in, V{3}},
        LevelCase{"Cliffs01", "2299", dive().score(2299, 0).in, V{}},
        LevelCase{"Cliffs01", "a crash", dive().flips(3).crash().in, V{}},
        LevelCase{"Cliffs03", "a crash after the ring",
                  dive().flag(throughRing).flips(4).crash().in, V{2}},
        LevelCase{"Cliffs07", "Backflip, 3", dive().trick("Backflip").flips(3).in, V{3, 4}},
        LevelCase{"Cliffs07", "Frontflip, 3", dive().trick("Frontflip").flips(3).in, V{4}},
        LevelCase{"Cliffs14", "only the first ring", dive().flag(throughRing1).in, V{}},
        LevelCase{"Cliffs02", "the ring's star is never the check's",
                  dive().trick("Backflip").flips(4).score(2000, 10).in, V{0, 1, 2, 4}},
        LevelCase{"City11", "4.5 flips, grade 9, 2900", dive().flips(4.5f).score(2900, 9).in,
                  V{0, 1, 2, 4}},
        LevelCase{"City11", "5 flips, grade 9, 2900", dive().flips(5).score(2900, 9).in,
                  V{0, 1, 2, 3}},
        LevelCase{"City27", "2650", dive().score(2650, 0).in, V{4}},
        LevelCase{"City27", "2549 + 100", dive().score(2549, 1).in, V{}},
        LevelCase{"City02", "Cannonball at half", dive().trick("Cannonball", 0.5f).in, V{2}},
        LevelCase{"City02", "Cannonball just below half", dive().trick("Cannonball", 0.4999f).in,
                  V{}},
        LevelCase{"City04", "a crash after the ring", dive().flag(throughRing).crash().in, V{1}},
        LevelCase{"City08", "crash in the trash", dive().flag(inTrash).crash().in, V{0}},
        LevelCase{"City08", "water after the trash", dive().flag(inTrash).flips(0.5f).in, V{}},
        LevelCase{"City14", "the ring's star is never the check's",
                  dive().trick("Backflip").flips(5).score(3000, 9).in, V{0, 3, 4}},
        LevelCase{"Western17", "crash after the barrel", dive().flag(inBarell).crash().in, V{0, 4}},
        LevelCase{"Western17", "crash without the barrel", dive().crash().in, V{4}},
        LevelCase{"Western17", "water", dive().flag(inBarell).score(2000, 9).flips(3.5f).in,
                  V{1, 2, 3}},
        LevelCase{"Western28", "Reverse Backflip Layout, 5",
                  dive().trick("Reverse Backflip Layout").flips(5).in, V{0, 3}},
        LevelCase{"Western28", "Frontflip, 5", dive().trick("Frontflip").flips(5).in, V{3}},
        LevelCase{"Western28", "Backflip, 4.5", dive().trick("Backflip").flips(4.5f).in, V{1}},
        LevelCase{"Western29", "a crash", dive().crash().in, V{3}},
        LevelCase{"Western06", "grade 9", dive().entry(9).in, V{}},
        LevelCase{"Western06", "grade 10", dive().entry(10).in, V{3}},
        LevelCase{"Western02", "the ring", dive().flag(throughRing).in, V{4}},
        LevelCase{"Ice01", "Backflip Pike, 3, 2300 + 200",
                  dive().trick("Backflip Pike").flips(3).score(2300, 2).in, V{0, 1}},
        LevelCase{"Ice01", "Backflip Pike, 3, 2299 + 200",
                  dive().trick("Backflip Pike").flips(3).score(2299, 2).in, V{0}},
        LevelCase{"Ice01", "Backflip, 2.5", dive().trick("Backflip").flips(2.5f).in, V{4}},
        LevelCase{"Ice01", "a crash", dive().trick("Backflip").flips(3).crash().in, V{}},
        LevelCase{"Ice03", "a crash after the ring", dive().flag(throughRing).flips(4).crash().in,
                  V{4}},
        LevelCase{"Ice03", "water without the ring", dive().flips(4).score(2000, 10).in,
                  V{1, 2, 3}},
        LevelCase{"Ice06", "Cannonball at half", dive().trick("Cannonball", 0.5f).in, V{3}},
        LevelCase{"Ice06", "Cannonball at 0.49", dive().trick("Cannonball", 0.49f).in, V{}},
        LevelCase{"Ice06", "Candle fully blended", dive().trick("Candle", 1).in, V{}},
        LevelCase{"Ice32", "3 flips", dive().flips(3).in, V{4}},
        LevelCase{"Ice32", "2.5 flips", dive().flips(2.5f).in, V{1}},
        LevelCase{"Ice04", "no flip", dive().in, V{0}}),
    [](const auto& c) {
        return test::caseName(c.index, std::string(c.param.scene) + " " + c.param.what);
    });

TEST(GoalEvaluator, ConeStarOnExactCountOnly) {
    struct Cone {
        const char* scene;
        int count;
        std::optional<int> slot;
    };
    for (const Cone& c :
         {Cone{"Garden12", 10, 1}, Cone{"Garden12", 9, {}}, Cone{"Garden12", 11, {}},
          Cone{"Garden27", 4, 0}, Cone{"Garden27", 5, {}}, Cone{"Harbour23", 7, 0},
          Cone{"Harbour23", 6, {}}, Cone{"Harbour23", 8, {}}, Cone{"Garden11", 0, {}}}) {
        EXPECT_EQ(game::coneSlotToAward(levelRow(c.scene), dive().cones(c.count).in), c.slot)
            << c.scene << " with " << c.count;
    }
}

// Over every level: whatever the dive, the check awards only slots of the path it took, in slot
// order, never a flight or cone star, and never a half and a whole flip star together.
TEST(GoalEvaluator, EveryLevelKeepsToItsPaths) {
    GoalInput full = everything.in;
    for (GoalFlag f : game::allGoalFlags()) full.flags[f] = true;
    for (const GoalRow& row : realTable().rows()) {
        for (int halves = 0; halves <= 12; ++halves) {
            for (bool crashed : {false, true}) {
                GoalInput in = full;
                in.rotationCount = static_cast<float>(halves) * 0.5f;
                in.hitCollision = crashed;
                const std::vector<int> got = game::slotsToAward(row, in);
                EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << row.scene;
                bool sawHalf = false, sawWhole = false;
                for (int s : got) {
                    const StarKind k = row.slots[static_cast<std::size_t>(s)].kind;
                    const game::StarPath p = game::starPath(k);
                    EXPECT_TRUE(p == game::StarPath::both ||
                                p == (crashed ? game::StarPath::crash : game::StarPath::water))
                        << row.scene << " slot " << s;
                    sawHalf |= k == StarKind::halfFlip;
                    sawWhole |= k == StarKind::wholeFlip;
                }
                EXPECT_FALSE(sawHalf && sawWhole) << row.scene;
                // With every flag set, a crash earns every crash-path star.
                if (crashed) {
                    EXPECT_EQ(got, row.crashPathSlots()) << row.scene;
                }
            }
        }
        // With no flag set, a crash earns the plain crash stars only.
        std::vector<int> plain;
        for (int s : row.crashPathSlots()) {
            if (row.slots[static_cast<std::size_t>(s)].kind == StarKind::crash) plain.push_back(s);
        }
        EXPECT_EQ(game::slotsToAward(row, dive().crash().in), plain) << row.scene;
    }
}

}  // namespace
