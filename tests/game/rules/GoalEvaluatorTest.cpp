// The goal check phrase by phrase, at the edges of each, and the trick names it knows.
#include "game/levels/rules/GoalEvaluator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/rules/GoalDive.h"
#include "tests/support/CaseName.h"

namespace {

using game::GoalFlag;
using game::GoalInput;
using game::GoalRow;
using game::StarKind;
using game::StarRule;
using rulestest::dive;
using rulestest::everything;

// Builds a level with a single star, so the check returns either slot 0 or nothing and a test need
// only ask whether the list is empty. The flags are those the level has, not those the dive
// collected. They matter to the ring and pipe phrases, which use them to decide which of the
// dive's flags to read.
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
    // Whether the star is earned when the dive ends in the water; onCrash says the same for a
    // crash. Both false means that the phrase itself isn't met.
    bool onWater;
    bool onCrash;
};

class Phrase : public testing::TestWithParam<PhraseCase> {};

// Each case runs twice, with hitCollision overwritten in both copies, so whatever the case's own
// input says about a crash has no effect.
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
// The number after the kind is the phrase's limit. A score equal to it is enough: 1150 with grade
// 1 gives 1250 and meets it, 1149 with grade 1 gives 1249 and misses.
const GoalRow score1250 = oneSlot({StarKind::score, 1250});
const GoalRow score250 = oneSlot({StarKind::score, 250});
// Unlike a score, the grade must be greater than the limit: 9 misses here and 10 meets it.
const GoalRow entry9 = oneSlot({StarKind::entryAbove, 9});
const GoalRow entry7 = oneSlot({StarKind::entryAbove, 7});
const GoalRow entryTen = oneSlot({StarKind::entryTen});
const GoalRow flips3 = oneSlot({StarKind::flips, 3});
// Takes 0.5 and 2.5 but not 3. Its counterpart below takes 3 and also 0, so a dive without any
// flip counts as whole.
const GoalRow half = oneSlot({StarKind::halfFlip});
const GoalRow whole = oneSlot({StarKind::wholeFlip});
const GoalRow backflip2 = oneSlot({StarKind::backflipFlips, 2});
// The limit may be a fraction: Backflip Pike with 2 flips meets the rule above but misses this
// one.
const GoalRow backflip25 = oneSlot({StarKind::backflipFlips, 2.5});
const GoalRow bomb = oneSlot({StarKind::bombTrick});
const GoalRow ring = oneSlot({StarKind::ringFlag}, {throughRing});
// Same kind as the row above, but the level lists two rings, so the phrase reads throughRing1 and
// ignores throughRing.
const GoalRow ringOfTwo = oneSlot({StarKind::ringFlag}, {throughRing1, throughRing2});
// Needs both flags; either ring alone earns nothing.
const GoalRow rings = oneSlot({StarKind::ringFlags}, {throughRing1, throughRing2});
// Met by throughRing2 alone, whether or not the first ring was passed.
const GoalRow secondRing = oneSlot({StarKind::secondRingFlag}, {throughRing1, throughRing2});
const GoalRow pipeOfTwo = oneSlot({StarKind::pipeFlag}, {throughPipe1, throughPipe2});
const GoalRow pipes = oneSlot({StarKind::pipeFlags}, {throughPipe1, throughPipe2});
const GoalRow pipe = oneSlot({StarKind::pipeFlag}, {throughPipe});
const GoalRow donut = oneSlot({StarKind::donutFlag}, {throughDonut});
// Both halves are needed, the ring and a backflip by name, but there is no minimum of flips: half
// a flip will do, while a Frontflip with 5 flips won't.
const GoalRow ringBackflip = oneSlot({StarKind::ringFlagBackflip}, {throughRing});
const GoalRow pipeBackflip = oneSlot({StarKind::pipeFlagBackflip}, {throughPipe});
// The one kind in this table that is earned under either ending, as long as the basket flag is
// set. The crashBasket row further down reads the same flag but pays out on a crash only.
const GoalRow basketBoth = oneSlot({StarKind::basketWaterOrCrash}, {throughBasket});
// Needs nothing except the crash, so even a dive that meets many other phrases earns it by
// crashing and loses it in the water.
const GoalRow plainCrash = oneSlot({StarKind::crash});
const GoalRow trash = oneSlot({StarKind::crashTrash}, {inTrash});
const GoalRow tire = oneSlot({StarKind::crashTire}, {throughTire});
const GoalRow barrel = oneSlot({StarKind::crashBarrel}, {inBarell});
const GoalRow basketCrash = oneSlot({StarKind::crashBasket}, {throughBasket});
// Expected to give nothing even at exactly 4 cones, because slotsToAward() leaves cone stars to a
// separate check.
const GoalRow cones4 = oneSlot({StarKind::cones, 4});

// Cases sit in pairs around a limit where there is one, so a change from "at least" to "more than"
// makes one of them fail. The largest-int case guards against overflow: 2147483647 plus 100
// doesn't fit in 32 bits, and a sum that wrapped to a negative number would miss 250, so the total
// has to stop at the maximum. The flight star gets the fullest dive there is and must still come
// out empty on both paths.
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

// The names are matched whole and by case, and the two groups don't overlap: no backflip passes as
// a bomb.
TEST(GoalEvaluator, AllSevenBackflipsAndBothBombs) {
    for (const char* name :
         {"Backflip", "Backflip Pike", "Reverse Backflip", "Reverse Backflip Pike",
          "Backflip Layout", "Reverse Backflip Layout", "Backflip Grab"}) {
        EXPECT_TRUE(game::isBackflipTrick(name)) << name;
        EXPECT_FALSE(game::isBombTrick(name)) << name;
    }
    // Near misses: a trailing space, a lower-case letter and an empty name must all be refused,
    // and a bomb is no backflip.
    for (const char* name : {"Frontflip", "Backflip ", "Reverse backflip", "", "Cannonball"}) {
        EXPECT_FALSE(game::isBackflipTrick(name)) << name;
    }
    EXPECT_TRUE(game::isBombTrick("Cannonball"));
    EXPECT_TRUE(game::isBombTrick("Board Bomb"));
    EXPECT_FALSE(game::isBombTrick("Board bomb"));
}

// Covers 0 to 20 flips in steps of a half. An odd number of halves is a half flip: 5 halves make
// 2.5 and give true, 6 make 3 and give false.
TEST(GoalEvaluator, HalfAndWholeAreOppositesOverTheDiveFlipCounts) {
    for (int halves = 0; halves <= 40; ++halves) {
        // Multiplying by 0.5 is exact for these small numbers, so the count reaches isHalfFlip()
        // without a rounding error.
        const float r = static_cast<float>(halves) * 0.5f;
        EXPECT_EQ(game::isHalfFlip(r), halves % 2 == 1) << r;
    }
}

}  // namespace
