// The shipped goal table against the totals that the level design states for each map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/rules/GoalTable.h"
#include "tests/game/rules/RealTable.h"

namespace {

using game::GoalFlag;
using game::GoalRow;
using game::StarKind;
using rulestest::levelRow;
using rulestest::realTable;

// Collects pointers into the shared table and copies no rows, so they are good only while that
// table lives and stays unchanged. They keep the table's order, and a map name that no row carries
// gives an empty list.
std::vector<const GoalRow*> rowsOf(std::string_view map) {
    std::vector<const GoalRow*> out;
    for (const GoalRow& r : realTable().rows()) {
        if (r.map == map) out.push_back(&r);
    }
    return out;
}

// Counts slots, not levels. A kind that the map doesn't use gets no entry at all instead of a 0,
// so a comparison with an expected map catches both a missing kind and one that shouldn't be
// there.
std::map<std::string, int> kindCounts(std::string_view map) {
    std::map<std::string, int> out;
    for (const GoalRow* r : rowsOf(map)) {
        // Indexing creates a missing entry as 0 before the increment, so no kind needs a starting
        // value.
        for (const game::StarRule& s : r->slots) ++out[std::string(game::starKindName(s.kind))];
    }
    return out;
}

// Both ends are inclusive. If no slot of the map has the kind, the start values come back as {1e9,
// -1e9}, with the low end above the high one, which matches none of the expected ranges.
std::pair<double, double> valueRange(std::string_view map, StarKind kind) {
    double lo = 1e9, hi = -1e9;
    for (const GoalRow* r : rowsOf(map)) {
        for (const game::StarRule& s : r->slots) {
            if (s.kind != kind) continue;
            lo = std::min(lo, s.value);
            hi = std::max(hi, s.value);
        }
    }
    return {lo, hi};
}

// "Garden05:2" for every slot of the given kinds, over the whole table.
std::set<std::string> slotsOfKinds(std::initializer_list<StarKind> kinds) {
    // The set sorts its entries as text, so the expected lists can be written in any order and
    // still compare equal.
    std::set<std::string> out;
    for (const GoalRow& r : realTable().rows()) {
        for (int s = 0; s < r.starCount(); ++s) {
            // The count serves as a membership test: above 0 means that the slot's kind is among
            // the wanted ones.
            if (std::count(kinds.begin(), kinds.end(), r.slots[static_cast<std::size_t>(s)].kind)) {
                // The number is the zero-based slot index, so "Garden05:2" is that level's third
                // star.
                out.insert(r.scene + ":" + std::to_string(s));
            }
        }
    }
    return out;
}

// Goes by the flags that a row declares and not by its stars, so the flag lists are checked on
// their own.
std::set<std::string> scenesDeclaring(GoalFlag flag) {
    std::set<std::string> out;
    for (const GoalRow& r : realTable().rows()) {
        if (r.declares(flag)) out.insert(r.scene);
    }
    return out;
}

// The table holds 31 Garden levels and 32 of each of the other five maps: 31 + 5 x 32 = 191.
TEST(GoalTableData, HasEveryLevelInMapOrderWithItsStarCount) {
    const auto& rows = realTable().rows();
    // An assert, because the lines below read front(), rows[31] and back() and need those rows to
    // exist.
    ASSERT_EQ(rows.size(), 191u);
    EXPECT_EQ(rows.front().scene, "Garden01");
    // Index 31, counted from 0, is the first row after the 31 Garden levels.
    EXPECT_EQ(rows[31].scene, "Harbour01");
    EXPECT_EQ(rows.back().scene, "Ice32");

    std::map<std::string, int> stars;
    int total = 0;
    for (const GoalRow& r : rows) {
        stars[r.map] += r.starCount();
        total += r.starCount();
        // Garden grows in steps, which gives 3 x 2 + 4 x 3 + 4 x 4 + 20 x 5 = 134 stars. The other
        // maps have 5 stars on each of 32 levels, hence 160.
        const int expected = r.map != "Garden" ? 5
                             : r.level <= 3    ? 2
                             : r.level <= 7    ? 3
                             : r.level <= 11   ? 4
                                               : 5;
        EXPECT_EQ(r.starCount(), expected) << r.scene;
    }
    const std::map<std::string, int> perMap{{"Garden", 134}, {"Harbour", 160}, {"Cliffs", 160},
                                            {"City", 160},   {"Western", 160}, {"Ice", 160}};
    EXPECT_EQ(stars, perMap);
    // 134 + 5 x 160 = 934. The flight star test uses this total again, so a change here has to be
    // made there as well.
    EXPECT_EQ(total, 934);
}

TEST(GoalTableData, KindCountsPerMap) {
    // The counts of a map have to add up to its star total from the test above, so moving one star
    // to another kind changes two entries. For Cliffs: 32 + 30 + 24 + 17 + 10 + 9 + 9 + 10 + 2 + 7
    // + 4 + 6 = 160.
    const std::map<std::string, std::map<std::string, int>> expected{
        {"Garden",
         {{"score", 29},
          {"entryAbove", 24},
          {"entryTen", 2},
          {"flips", 25},
          {"backflipFlips", 11},
          {"halfFlip", 5},
          {"wholeFlip", 4},
          {"bombTrick", 3},
          {"ringFlag", 7},
          {"ringFlags", 2},
          {"crash", 7},
          {"crashTrash", 2},
          {"crashBasket", 1},
          {"basketWaterOrCrash", 1},
          {"flightRing", 6},
          {"flightDuck", 3},
          {"cones", 2}}},
        {"Harbour",
         {{"score", 32},
          {"entryAbove", 31},
          {"flips", 29},
          {"backflipFlips", 13},
          {"wholeFlip", 10},
          {"halfFlip", 9},
          {"bombTrick", 5},
          {"ringFlag", 8},
          {"ringFlags", 1},
          {"ringFlagBackflip", 1},
          {"pipeFlag", 4},
          {"pipeFlags", 1},
          {"pipeFlagBackflip", 1},
          {"crash", 6},
          {"crashTire", 1},
          {"flightCrate", 4},
          {"flightWreckingBall", 2},
          {"flightRing", 1},
          {"cones", 1}}},
        {"Cliffs",
         {{"entryAbove", 32},
          {"score", 30},
          {"flips", 24},
          {"backflipFlips", 17},
          {"wholeFlip", 10},
          {"halfFlip", 9},
          {"bombTrick", 9},
          {"ringFlag", 10},
          {"ringFlags", 2},
          {"crash", 7},
          {"flightRing", 4},
          {"flightCrate", 6}}},
        {"City",
         {{"entryAbove", 31},
          {"score", 30},
          {"flips", 22},
          {"halfFlip", 13},
          {"backflipFlips", 12},
          {"wholeFlip", 11},
          {"bombTrick", 9},
          {"crash", 9},
          {"ringFlag", 8},
          {"donutFlag", 3},
          {"pipeFlag", 2},
          {"crashTrash", 1},
          {"flightRing", 3},
          {"flightLantern", 1},
          {"flightIceCream", 1},
          {"flightCrate", 4}}},
        {"Western",
         {{"entryAbove", 31},
          {"score", 26},
          {"flips", 25},
          {"backflipFlips", 15},
          {"halfFlip", 13},
          {"wholeFlip", 12},
          {"ringFlag", 12},
          {"bombTrick", 10},
          {"crash", 8},
          {"crashBarrel", 1},
          {"flightCrate", 6},
          {"flightRing", 1}}},
        {"Ice",
         {{"entryAbove", 32},
          {"score", 26},
          {"flips", 22},
          {"halfFlip", 17},
          {"backflipFlips", 14},
          {"wholeFlip", 13},
          {"ringFlag", 11},
          {"bombTrick", 10},
          {"crash", 8},
          {"flightCrate", 5},
          {"flightRing", 2}}},
    };
    for (const auto& [map, counts] : expected) EXPECT_EQ(kindCounts(map), counts) << map;
}

// Tallies the entryAbove stars by threshold and also names the scenes behind the rarer thresholds.
// Grade 10 exactly is kept apart, because entryTen is a kind of its own and has no N.
TEST(GoalTableData, EntryGradesPerMap) {
    // map -> N -> levels with entry > N
    std::map<std::string, std::map<int, int>> grades;
    std::map<std::string, std::set<std::string>> above7, above9, exactly10, noEntry;
    for (const GoalRow& r : realTable().rows()) {
        // Becomes true for either entry kind, so a level with just an entryTen star isn't listed
        // as having no entry star.
        bool any = false;
        for (const game::StarRule& s : r.slots) {
            if (s.kind == StarKind::entryTen) exactly10[r.map].insert(r.scene);
            if (s.kind != StarKind::entryAbove && s.kind != StarKind::entryTen) continue;
            any = true;
            // An entryTen star has already set any and filled exactly10; it must stop here or its
            // value would enter the tally as a threshold.
            if (s.kind != StarKind::entryAbove) continue;
            // The rule stores a double, but grades are whole numbers, so the cast loses nothing
            // and gives an exact map key.
            const int n = static_cast<int>(s.value);
            ++grades[r.map][n];
            if (n == 7) above7[r.map].insert(r.scene);
            if (n == 9) above9[r.map].insert(r.scene);
        }
        if (!any) noEntry[r.map].insert(r.scene);
    }
    // 1 + 1 + 2 + 7 + 12 + 1 = 24, the same number of entryAbove stars as the kind table gives for
    // Garden.
    EXPECT_EQ(grades["Garden"],
              (std::map<int, int>{{2, 1}, {4, 1}, {6, 2}, {7, 7}, {8, 12}, {9, 1}}));
    EXPECT_EQ(exactly10["Garden"], (std::set<std::string>{"Garden29", "Garden31"}));
    EXPECT_EQ(above9["Garden"], (std::set<std::string>{"Garden19"}));
    EXPECT_EQ(grades["Harbour"], (std::map<int, int>{{7, 5}, {8, 24}, {9, 2}}));
    EXPECT_EQ(above7["Harbour"], (std::set<std::string>{"Harbour01", "Harbour02", "Harbour07",
                                                        "Harbour21", "Harbour28"}));
    EXPECT_EQ(above9["Harbour"], (std::set<std::string>{"Harbour08", "Harbour11"}));
    // Fits the tally above: 5 + 24 + 2 = 31 entry stars for 32 levels, with one level left over.
    EXPECT_EQ(noEntry["Harbour"], (std::set<std::string>{"Harbour14"}));
    EXPECT_EQ(grades["Cliffs"], (std::map<int, int>{{7, 1}, {8, 28}, {9, 3}}));
    EXPECT_EQ(above7["Cliffs"], (std::set<std::string>{"Cliffs05"}));
    EXPECT_EQ(above9["Cliffs"], (std::set<std::string>{"Cliffs09", "Cliffs17", "Cliffs28"}));
    EXPECT_EQ(grades["City"], (std::map<int, int>{{8, 31}}));
    EXPECT_EQ(grades["Western"], (std::map<int, int>{{8, 30}, {9, 1}}));
    EXPECT_EQ(above9["Western"], (std::set<std::string>{"Western06"}));
    EXPECT_EQ(noEntry["Western"], (std::set<std::string>{"Western29"}));
    EXPECT_EQ(grades["Ice"], (std::map<int, int>{{8, 32}}));
    // Indexing a map name that was never inserted creates an empty set, so this holds when no Ice
    // level lacks an entry star.
    EXPECT_TRUE(noEntry["Ice"].empty());
    EXPECT_TRUE(noEntry["Cliffs"].empty());
}

TEST(GoalTableData, ValueRangesPerMap) {
    using Range = std::pair<double, double>;
    // The ends are compared as doubles with no tolerance. That works because they are whole
    // numbers or multiples of a half, which a double holds exactly.
    EXPECT_EQ(valueRange("Garden", StarKind::score), (Range{250, 2900}));
    EXPECT_EQ(valueRange("Harbour", StarKind::score), (Range{2000, 3500}));
    EXPECT_EQ(valueRange("Cliffs", StarKind::score), (Range{2300, 3300}));
    EXPECT_EQ(valueRange("City", StarKind::score), (Range{2500, 3700}));
    EXPECT_EQ(valueRange("Western", StarKind::score), (Range{2400, 3300}));
    EXPECT_EQ(valueRange("Ice", StarKind::score), (Range{2500, 2900}));
    EXPECT_EQ(valueRange("Garden", StarKind::flips), (Range{1, 3.5}));
    EXPECT_EQ(valueRange("Garden", StarKind::backflipFlips), (Range{1, 3.5}));
    EXPECT_EQ(valueRange("Harbour", StarKind::flips), (Range{2.5, 4.5}));
    EXPECT_EQ(valueRange("Harbour", StarKind::backflipFlips), (Range{2.5, 4.5}));
    EXPECT_EQ(valueRange("Cliffs", StarKind::flips), (Range{2.5, 4.5}));
    EXPECT_EQ(valueRange("Cliffs", StarKind::backflipFlips), (Range{3, 4.5}));
    EXPECT_EQ(valueRange("City", StarKind::flips), (Range{3, 5}));
    EXPECT_EQ(valueRange("Western", StarKind::flips), (Range{3, 5}));
    EXPECT_EQ(valueRange("Western", StarKind::backflipFlips), (Range{3, 5}));
    // A Western level with both a plain flip count and a backflip count uses one count for both.
    for (const GoalRow* r : rowsOf("Western")) {
        // Sets, so equal counts on one level fall together: {4} beside {4} passes, {4} beside
        // {4.5} fails.
        std::set<double> plain, backflip;
        for (const game::StarRule& s : r->slots) {
            if (s.kind == StarKind::flips) plain.insert(s.value);
            if (s.kind == StarKind::backflipFlips) backflip.insert(s.value);
        }
        // Levels with only one of the two kinds are passed over, since an empty set would never
        // equal a filled one.
        if (!plain.empty() && !backflip.empty()) {
            EXPECT_EQ(plain, backflip) << r->scene;
        }
    }
}

TEST(GoalTableData, FlightStarsAndTheirObstacles) {
    // Each list fixes scene and slot, so moving a flight star within its level fails too. The
    // lists hold 17 rings, 25 crates, 3 ducks, 1 lantern, 1 ice cream and 2 wrecking balls: 49 in
    // all, the number of flight levels counted below.
    const std::set<std::string> expected{
        // flight-star rings
        "Garden05:2", "Garden08:3", "Garden09:0",  "Garden16:0", "Garden19:4",  "Garden31:0",
        "Cliffs02:3", "Cliffs09:1", "Cliffs16:1",  "Cliffs30:0", "Harbour03:4", "City01:0",
        "City14:1",   "City30:0",   "Western08:3", "Ice10:3",    "Ice24:0"};
    EXPECT_EQ(slotsOfKinds({StarKind::flightRing}), expected);
    EXPECT_EQ(slotsOfKinds({StarKind::flightCrate}),
              (std::set<std::string>{
                  "Harbour02:0", "Harbour11:3", "Harbour18:0", "Harbour30:0", "Cliffs05:0",
                  "Cliffs10:3",  "Cliffs15:3",  "Cliffs20:2",  "Cliffs25:2",  "Cliffs31:4",
                  "Western04:0", "Western11:1", "Western15:2", "Western20:1", "Western26:2",
                  "Western31:4", "City19:0",    "City22:3",    "City25:3",    "City32:3",
                  "Ice04:3",     "Ice11:0",     "Ice15:2",     "Ice21:1",     "Ice26:3"}));
    EXPECT_EQ(slotsOfKinds({StarKind::flightDuck}),
              (std::set<std::string>{"Garden07:2", "Garden17:1", "Garden26:0"}));
    EXPECT_EQ(slotsOfKinds({StarKind::flightLantern}), (std::set<std::string>{"City05:0"}));
    EXPECT_EQ(slotsOfKinds({StarKind::flightIceCream}), (std::set<std::string>{"City07:0"}));
    EXPECT_EQ(slotsOfKinds({StarKind::flightWreckingBall}),
              (std::set<std::string>{"Harbour04:0", "Harbour15:0"}));

    // The payout reads every slot but the flight star: 49 levels skip exactly one, 142 none.
    int levelsWithFlight = 0, payoutSlots = 0;
    for (const GoalRow& r : realTable().rows()) {
        const auto flight = r.flightStars();
        // One flight star at most per level is what makes the count of levels and the count of
        // flight stars the same 49.
        EXPECT_LE(flight.size(), 1u) << r.scene;
        levelsWithFlight += flight.empty() ? 0 : 1;
        const auto paid = r.payoutSlots();
        payoutSlots += static_cast<int>(paid.size());
        // Works with the loop below: the two sizes add up to the star count, and no flight slot is
        // among the paid ones, so no slot is read twice or lost.
        EXPECT_EQ(paid.size() + flight.size(), static_cast<std::size_t>(r.starCount()));
        for (const game::FlightStar& f : flight) {
            EXPECT_EQ(std::count(paid.begin(), paid.end(), f.slot), 0) << r.scene;
        }
    }
    EXPECT_EQ(levelsWithFlight, 49);
    // That leaves 885 slots. On the other 191 - 49 = 142 levels the payout reads all of them.
    EXPECT_EQ(payoutSlots, 934 - 49);
}

TEST(GoalTableData, ConeStars) {
    std::map<std::string, std::pair<int, int>> cones;
    for (const GoalRow& r : realTable().rows()) {
        // coneRule gives nothing on a level without a cone star, so only levels that have one
        // enter the map, as slot and then count.
        if (const auto c = r.coneRule()) cones[r.scene] = {c->slot, c->count};
    }
    EXPECT_EQ(cones, (std::map<std::string, std::pair<int, int>>{
                         {"Garden12", {1, 10}}, {"Garden27", {0, 4}}, {"Harbour23", {0, 7}}}));
    // The payout reads the cone slot.
    const auto paid = levelRow("Harbour23").payoutSlots();
    // Slot 0 is the cone star and has to be in the list. The level has no flight star, so none of
    // its five slots is left out.
    EXPECT_EQ(paid, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(GoalTableData, CrashPathStars) {
    std::set<std::string> crash;
    for (const GoalRow& r : realTable().rows()) {
        // Takes in plain crash stars, those that also want a flag, and the star that pays on both
        // paths.
        for (int s : r.crashPathSlots()) crash.insert(r.scene + ":" + std::to_string(s));
    }
    // There are 11 Garden, 7 Harbour, 7 Cliffs, 10 City, 9 Western and 8 Ice slots, in line with
    // the kind table: Garden has 7 crash, 2 crashTrash, 1 crashBasket and 1 basketWaterOrCrash.
    // Western17 is listed twice, as slot 0 wants the barrel and slot 4 is a plain crash.
    const std::set<std::string> expected{
        "Garden04:1",  "Garden09:2",  "Garden14:0",  "Garden15:3",  "Garden17:0",  "Garden18:3",
        "Garden21:4",  "Garden22:3",  "Garden25:3",  "Garden26:1",  "Garden28:4",  //
        "Harbour01:3", "Harbour07:3", "Harbour12:3", "Harbour20:4", "Harbour22:0", "Harbour25:4",
        "Harbour30:3",  //
        "Cliffs03:2",  "Cliffs07:2",  "Cliffs12:3",  "Cliffs15:4",  "Cliffs19:2",  "Cliffs24:2",
        "Cliffs30:2",  //
        "City04:1",    "City07:4",    "City08:0",    "City09:4",    "City14:2",    "City18:4",
        "City20:4",    "City25:4",    "City29:1",    "City32:2",  //
        "Western03:1", "Western06:4", "Western10:0", "Western14:0", "Western17:0", "Western17:4",
        "Western22:4", "Western29:3", "Western32:3",  //
        "Ice03:4",     "Ice08:0",     "Ice11:2",     "Ice17:4",     "Ice21:2",     "Ice27:0",
        "Ice30:1",     "Ice32:3"};
    EXPECT_EQ(crash, expected);
    // Only the basket star of "Garden14" is on both paths.
    EXPECT_EQ(slotsOfKinds({StarKind::basketWaterOrCrash}), (std::set<std::string>{"Garden14:0"}));
}

TEST(GoalTableData, FlagLevels) {
    using Set = std::set<std::string>;
    // These levels declare throughRing; the ones in twoRing declare the numbered pair instead, and
    // no level is in both lists.
    const Set singleRing{
        "Garden10",  "Garden11",  "Garden13",  "Garden14",  "Garden22",  "Garden23",  "Garden28",
        "Harbour08", "Harbour09", "Harbour10", "Harbour16", "Harbour19", "Harbour21", "Harbour24",
        "Harbour26", "Harbour31", "Cliffs03",  "Cliffs06",  "Cliffs08",  "Cliffs12",  "Cliffs18",
        "Cliffs21",  "Cliffs22",  "Cliffs25",  "Cliffs26",  "Cliffs28",  "City04",    "City06",
        "City10",    "City13",    "City18",    "City21",    "City23",    "City26",    "Western02",
        "Western06", "Western09", "Western13", "Western14", "Western16", "Western18", "Western22",
        "Western24", "Western27", "Western30", "Western32", "Ice03",     "Ice05",     "Ice06",
        "Ice08",     "Ice14",     "Ice17",     "Ice20",     "Ice22",     "Ice27",     "Ice29",
        "Ice31"};
    const Set twoRing{"Garden18", "Garden30", "Harbour17", "Cliffs14", "Cliffs24"};
    // 57 + 5 = 62. A set swallows repeats, so a scene written twice in one list would make the sum
    // fall short.
    EXPECT_EQ(singleRing.size() + twoRing.size(), 62u);
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughRing), singleRing);
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughRing1), twoRing);
    // Same set as for the first ring, so a level that declares one ring of the pair without the
    // other fails one of these two lines.
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughRing2), twoRing);
    EXPECT_EQ(
        scenesDeclaring(GoalFlag::throughPipe),
        (Set{"City17", "City28", "Harbour06", "Harbour14", "Harbour19", "Harbour25", "Harbour29"}));
    // Harbour28 is missing from the throughPipe list above because it declares the numbered pair
    // in its place.
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughPipe1), (Set{"Harbour28"}));
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughPipe2), (Set{"Harbour28"}));
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughDonut), (Set{"City03", "City12", "City27"}));
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughBasket), (Set{"Garden14", "Garden26"}));
    EXPECT_EQ(scenesDeclaring(GoalFlag::inTrash), (Set{"City08", "Garden17", "Garden21"}));
    EXPECT_EQ(scenesDeclaring(GoalFlag::throughTire), (Set{"Harbour22"}));
    EXPECT_EQ(scenesDeclaring(GoalFlag::inBarell), (Set{"Western17"}));

    // Components holding two flags keep the ring flag first.
    EXPECT_EQ(levelRow("Garden14").flags,
              (std::vector<GoalFlag>{GoalFlag::throughRing, GoalFlag::throughBasket}));
    // Vectors, so order counts, and it is not the slot order: on Harbour19 the pipe star is slot 0
    // and the ring star slot 1, yet the ring flag comes first.
    EXPECT_EQ(levelRow("Harbour19").flags,
              (std::vector<GoalFlag>{GoalFlag::throughRing, GoalFlag::throughPipe}));
}

TEST(GoalTableData, RingSlotsOfTheIceLevels) {
    // Listed by slot, not by level. The eleven entries agree with the 11 ringFlag stars in the
    // kind table for Ice.
    const std::map<std::string, int> expected{
        {"Ice03", 0}, {"Ice17", 0}, {"Ice06", 1}, {"Ice29", 1}, {"Ice31", 1}, {"Ice14", 3},
        {"Ice20", 3}, {"Ice22", 3}, {"Ice27", 3}, {"Ice05", 4}, {"Ice08", 4}};
    std::map<std::string, int> found;
    for (const GoalRow* r : rowsOf("Ice")) {
        for (int s = 0; s < r->starCount(); ++s) {
            // A second ringFlag star on the same level would overwrite the first here; the kind
            // table shows that there are as many such stars as levels found.
            if (r->slots[static_cast<std::size_t>(s)].kind == StarKind::ringFlag)
                found[r->scene] = s;
        }
    }
    EXPECT_EQ(found, expected);
}

// Scene names pad the level to two digits, but the keys built from them do not: "Garden07" gives
// "Garden7". Only the padded form finds a row.
TEST(GoalTableData, KeysAndLookups) {
    const GoalRow& g7 = levelRow("Garden07");
    EXPECT_EQ(g7.map, "Garden");
    EXPECT_EQ(g7.level, 7);
    EXPECT_EQ(g7.levelPrefix(), "Garden7");
    // The slot goes into the key as it is, counted from 0, so 2 is the last star of this
    // three-star level.
    EXPECT_EQ(g7.starKey(2), "Garden7Star2");
    EXPECT_EQ(g7.mapStarsKey(), "GardenStars");
    EXPECT_EQ(levelRow("Cliffs22").starKey(4), "Cliffs22Star4");
    EXPECT_EQ(levelRow("City03").levelPrefix(), "City3");
    EXPECT_EQ(levelRow("Ice32").mapStarsKey(), "IceStars");
    // find answers an unknown scene with nullptr, so a caller has to test the result before using
    // it.
    EXPECT_EQ(realTable().find("Tutorial"), nullptr);
    EXPECT_EQ(realTable().find("Garden00"), nullptr);
    // This is the key prefix of a level that exists, and it still must not match, since the lookup
    // goes by the exact scene name.
    EXPECT_EQ(realTable().find("Garden7"), nullptr);
    // Garden ends at 31, although the other maps run to 32.
    EXPECT_EQ(realTable().find("Garden32"), nullptr);
}

}  // namespace
