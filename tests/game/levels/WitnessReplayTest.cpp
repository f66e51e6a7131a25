/*
 * Replays the recorded dives of tables/witnesses.json and checks that they still earn their stars.
 * The table is read by witnesses(), which feeds both the parameterised suite, one test per entry,
 * and the cached lookup witnessOf(). Tests that play a dive do so through replay() and read the
 * result with keyAfter(), where 0 means the star was not earned. Two plain tests hold the table
 * against the goal table and pin down two particular stars.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/levels/LevelGoal.h"
#include "tests/support/TempDir.h"
#include "tools/starsearch/DivePlay.h"
#include "tools/starsearch/Person.h"

namespace {

using Json = nlohmann::json;

struct Witness {
    std::string key;
    starsearch::DiveSpec dive;
    int slot = 0, frames = 0, afterEnd = 0;
    double tolerance = 0.0;
    bool person = true;  // false: no person dive earns the star yet
    bool replayed = true;
};

std::string witnessFile() {
    return std::string(DIVER_DATA_DIR) + "/tables/witnesses.json";
}

// Parses without exceptions, so a missing or malformed file gives an empty list; the goal table
// test below then reports its stars as having no witness. An entry may leave out tolerance, person
// and replayed, but needs the other fields.
std::vector<Witness> witnesses() {
    std::vector<Witness> out;
    std::ifstream in(witnessFile());
    const Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("witnesses")) return out;
    for (const Json& w : doc["witnesses"])
        out.push_back({w["key"],
                       {w["scene"], w["stat"], w["trick"], w["input"]},
                       w["slot"],
                       w["frames"],
                       w["afterEnd"],
                       w.value("tolerance", 0.0),
                       w.value("person", true),
                       w.value("replayed", true)});
    return out;
}

// The pointer leads into a static list that is read once, so it stays valid across calls. If a key
// occurs twice, the first entry wins.
const Witness* witnessOf(const std::string& key) {
    static const std::vector<Witness> all = witnesses();
    for (const Witness& w : all)
        if (w.key == key) return &w;
    return nullptr;
}

// A caller that passes a file path can run several dives on one store, so a later dive meets what
// an earlier one saved.
starsearch::DiveOutcome replay(const Witness& w, const std::string& prefs = ":memory:") {
    starsearch::DiveSpec dive = w.dive;
    dive.prefs = prefs;
    return starsearch::playDive(dive, w.frames, w.afterEnd);
}

int keyAfter(const starsearch::DiveOutcome& out, const std::string& key) {
    auto it = out.starKeys.find(key);
    return it == out.starKeys.end() ? 0 : it->second;
}

// Every witness the star search kept earns its star key on a fresh store.
class WitnessReplay : public ::testing::TestWithParam<Witness> {};

TEST_P(WitnessReplay, EarnsItsStarOnAFreshStore) {
    const Witness& w = GetParam();
    const auto out = replay(w);
    EXPECT_NE(keyAfter(out, w.key), 0) << w.dive.scene << " stat " << w.dive.stat << " trick "
                                       << w.dive.trick << " \"" << w.dive.input << "\"";
    if (!w.person) return;
    EXPECT_TRUE(
        starsearch::isPersonDive(starsearch::PersonDive::parse(w.dive.input), out.jumpFrame))
        << "\"" << w.dive.input << "\" jumps at " << out.jumpFrame;
    // A hand's timing: the fixed first variants still earn a star whose witness is robust.
    namespace person = starsearch::person;
    if (!w.replayed || w.tolerance < person::robust) return;
    const int earned = starsearch::variantsEarned(w.dive, w.key, w.afterEnd, 0, person::replayed);
    // Asks for at least half of the variants without rounding in integer division: of 5, 3 would
    // pass (6 >= 5) and 2 would fail (4 >= 5).
    EXPECT_GE(2 * earned, person::replayed)
        << w.key << ": " << earned << " of " << person::replayed << " jittered variants";
}

// GoogleTest builds the test names from the keys, so these must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stars, WitnessReplay, ::testing::ValuesIn(witnesses()),
                         [](const auto& p) { return p.param.key; });

TEST(Witnesses, EveryStarOfTheGoalTableHasOne) {
    for (const game::GoalRow& row : game::LevelGoal::table().rows())
        for (int slot = 0; slot < row.starCount(); ++slot)
            EXPECT_NE(witnessOf(row.starKey(slot)), nullptr)
                << row.starKey(slot) << " has no witness in " << witnessFile();
}

TEST(Witnesses, ConeStarNeedsTheCrashAndACrateStarComesOnce) {
    const Witness* cones = witnessOf("Garden12Star1");
    ASSERT_NE(cones, nullptr);
    // A clean entry knocks no cone.
    Witness clean = *cones;
    clean.dive.input = "tap@5 tap@21";
    const auto entered = replay(clean);
    // Without an end frame, the missing crash and star below would prove nothing.
    ASSERT_NE(entered.endFrame, 0);
    EXPECT_FALSE(entered.crashed);
    EXPECT_EQ(keyAfter(entered, "Garden12Star1"), 0);
    const auto crashed = replay(*cones);
    EXPECT_TRUE(crashed.crashed);
    EXPECT_NE(keyAfter(crashed, "Garden12Star1"), 0);

    const Witness* crate = witnessOf("Harbour2Star0");
    ASSERT_NE(crate, nullptr);
    const test::TempDir tmp;
    const std::string store = tmp.file("witness.sqlite");
    const auto first = replay(*crate, store);
    // Runs on the store the first dive left behind; a repeated award would show up as a higher
    // star total.
    const auto second = replay(*crate, store);
    EXPECT_EQ(keyAfter(first, "Harbour2Star0"), 1);
    EXPECT_EQ(keyAfter(second, "Harbour2Star0"), 1);
    EXPECT_GE(first.stars, 1);
    EXPECT_EQ(second.stars, first.stars);  // the crate's star counted once
}

}  // namespace
