// The goal check on the real levels' goals: each awards exactly the slots of the dive's path.
#include "game/levels/rules/GoalEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/rules/GoalDive.h"
#include "tests/game/rules/RealTable.h"
#include "tests/support/CaseName.h"

namespace {

using game::GoalFlag;
using game::GoalInput;
using game::GoalRow;
using game::StarKind;
using rulestest::dive;
using rulestest::everything;
using rulestest::levelRow;
using rulestest::realTable;
using enum GoalFlag;

// A real level with a dive; the slots the check awards, exactly, in slot order.
struct LevelCase {
    const char* scene;
    // Goes into both the test's name and its failure message, so it should tell cases of one scene
    // apart.
    const char* what;
    GoalInput in;
    // Empty means that the dive earns nothing from this check.
    std::vector<int> awarded;
};

// Carries no state of its own; all that a test needs comes from its LevelCase.
class Level : public testing::TestWithParam<LevelCase> {};

// Comparing whole vectors fails on a missing slot, an extra slot and a wrong order alike. That is
// why a case must list each star that its dive earns, including those it isn't about.
TEST_P(Level, AwardsExactlyTheseSlots) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(game::slotsToAward(levelRow(c.scene), c.in), c.awarded) << c.scene << ": " << c.what;
}

using V = std::vector<int>;
// Final score is the score plus 100 per entry grade. In Garden02 a score of 50 with grade 2 gives
// 250 and earns slot 0, while 249 with grade 0 earns nothing. Grade 4 with no score gives 400, so
// slot 0 comes along there as well, and grade 5 adds slot 1. In City27, 2549 with grade 1 gives
// 2649 and misses the star that 2650 earns. No flip counts as a whole number of flips, which is
// why a bare dive() earns slot 2 in Harbour05.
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
        // Googletest needs the names within one suite to be unique and free of spaces and
        // punctuation. The index is passed along with the text, so a name doesn't depend on the
        // wording alone.
        return test::caseName(c.index, std::string(c.param.scene) + " " + c.param.what);
    });

// Cone stars have a check of their own, coneSlotToAward(); slotsToAward() leaves them out even
// when the count is right, as the Garden12 and Garden27 cases above show. The count must match
// exactly: Garden12 gives slot 1 for 10 cones and nothing for 9 or 11.
TEST(GoalEvaluator, ConeStarOnExactCountOnly) {
    struct Cone {
        const char* scene;
        int count;
        // An optional is needed because slot 0 is a real answer: Garden27 gives it for 4 cones,
        // and that must differ from no star at all.
        std::optional<int> slot;
    };
    // Garden11 with 0 cones guards the case where nothing was hit: a count of zero must not be
    // taken for a cone goal that was met.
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
    // The dive starts from one with a high score, the top grade and a backflip, then gets every
    // flag as well, so no star fails for want of a flag. Only the flip count and the ending vary
    // below.
    GoalInput full = everything.in;
    for (GoalFlag f : game::allGoalFlags()) full.flags[f] = true;
    for (const GoalRow& row : realTable().rows()) {
        // Steps from 0 to 6 flips by halves, 13 counts, each tried in the water and as a crash,
        // which makes 26 dives per level. Multiples of 0.5 are exact in a float, so no rounding
        // blurs half and whole.
        for (int halves = 0; halves <= 12; ++halves) {
            for (bool crashed : {false, true}) {
                // A fresh copy for each dive keeps the flip count and ending of one round out of
                // the next.
                GoalInput in = full;
                in.rotationCount = static_cast<float>(halves) * 0.5f;
                in.hitCollision = crashed;
                const std::vector<int> got = game::slotsToAward(row, in);
                EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << row.scene;
                // Gathered over all the awarded slots and compared after the loop, since the two
                // flip stars may come in either order and with others between them.
                bool sawHalf = false, sawWhole = false;
                for (int s : got) {
                    // The awarded numbers are indexes into the row's own slots, so the kind of
                    // each star can be looked up there.
                    const StarKind k = row.slots[static_cast<std::size_t>(s)].kind;
                    const game::StarPath p = game::starPath(k);
                    // A star passes if it belongs to both paths or to the one that this dive took.
                    // Any other path value fails under either ending, which is what keeps flight
                    // and cone stars out.
                    EXPECT_TRUE(p == game::StarPath::both ||
                                p == (crashed ? game::StarPath::crash : game::StarPath::water))
                        << row.scene << " slot " << s;
                    sawHalf |= k == StarKind::halfFlip;
                    sawWhole |= k == StarKind::wholeFlip;
                }
                // At 2.5 flips a half-flip star may appear and at 3 a whole-flip star, but one
                // count can't be both.
                EXPECT_FALSE(sawHalf && sawWhole) << row.scene;
                // With every flag set, a crash earns every crash-path star.
                if (crashed) {
                    // The equality is checked at each of the 13 flip counts, so it also shows that
                    // flips have no say in a crash. Water dives get no such check, because a low
                    // flip count rightly misses some of their stars.
                    EXPECT_EQ(got, row.crashPathSlots()) << row.scene;
                }
            }
        }
        // With no flag set, a crash earns the plain crash stars only.
        std::vector<int> plain;
        // The expected list is taken from the level's own row: of its crash-path slots, just those
        // of the plain crash kind remain, as the others also need a flag. Western17 shows the
        // difference: a crash after the barrel earns slots 0 and 4, a crash without it slot 4
        // alone. Garden14 has no plain crash star, so a crash that misses the basket earns nothing
        // and the list is empty.
        for (int s : row.crashPathSlots()) {
            if (row.slots[static_cast<std::size_t>(s)].kind == StarKind::crash) plain.push_back(s);
        }
        // This dive sets nothing but the crash, so a star that needs a flag, flips or score would
        // show up here as an extra slot.
        EXPECT_EQ(game::slotsToAward(row, dive().crash().in), plain) << row.scene;
    }
}

}  // namespace
