/*
 * Calls the dive's victory step directly in a loaded level and reads what it left behind in the
 * stored counters and in the level goal's marks. The scene name decides which map counter grows
 * and whether the goal is checked, while the collider value decides whether the entry counts. Each
 * test needs a loaded level before it calls the step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/dive/DiveFixture.h"

namespace divetest {
namespace {

class DiveGoalDispatchTest : public DiveFixture {
  protected:
    game::TriggerRag& rag() { return *at("Diver").getComponentInChildren<game::TriggerRag>(); }
    // The check sets every mark before it awards anything.
    bool checked(const std::string& scene) {
        // A scene without a goal component gives null here and reads as not checked.
        auto* goal = game::LevelGoal::find(at("Canvas/VictoryMenu"), scene);
        return goal && !goal->hasGot.empty() &&
               std::any_of(goal->hasGot.begin(), goal->hasGot.end(), [](bool b) { return b; });
    }
};

TEST_F(DiveGoalDispatchTest, EntriesAreCountedByMapAndTheLevelIsChecked) {
    struct Case {
        const char* scene;
        int colliderInt;
        const char* mapKey;  // nullptr: no map counter
        bool check;
    };
    // The map counter and the goal check are separate: Tutorial counts as a Garden entry but is
    // not checked, and number 32 is checked for City but not for Garden.
    const Case cases[] = {
        {"Harbour05", 0, "HarbourEntry", true}, {"Harbour05", 1, nullptr, true},
        {"Ice07", 0, "IceEntry", true},         {"Garden31", 0, "GardenEntry", true},
        {"Tutorial", 0, "GardenEntry", false},  {"Tutorial", 1, nullptr, false},
        {"GardenX", 0, "GardenEntry", false},   {"Garden32", 0, "GardenEntry", false},
        {"City32", 0, "CityEntry", true},       {"DiveTest", 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scene << " " << c.colliderInt);
        restart();
        loadLevel(c.scene);
        // Rows with a nonzero collider value run as a crash. Harbour05 shows that a crash adds no
        // entry but still has its goal checked.
        if (c.colliderInt != 0) result().hitCollision = true;
        rag().onCalcVictory(c.colliderInt);
        EXPECT_EQ(prefs().getInt("Entry"), c.colliderInt == 0 ? 1 : 0);
        // Summing all six map counters also catches an entry that was added to a second or wrong
        // map.
        int mapEntries = 0;
        for (const char* key : {"GardenEntry", "HarbourEntry", "CliffsEntry", "CityEntry",
                                "WesternEntry", "IceEntry"})
            mapEntries += prefs().getInt(key);
        EXPECT_EQ(mapEntries, c.mapKey ? 1 : 0);
        if (c.mapKey) {
            EXPECT_EQ(prefs().getInt(c.mapKey), 1);
        }
        EXPECT_EQ(checked(c.scene), c.check);
    }
}

TEST_F(DiveGoalDispatchTest, CountersStopAtTheLargestInt) {
    // The largest 32-bit int: one more would overflow, which is undefined for signed values, so
    // the counters have to stay where they are.
    constexpr int top = 2147483647;
    for (const char* key : {"Entry", "CliffsEntry", "Stars", "CliffsStars"})
        prefs().setInt(key, top);
    loadLevel("Cliffs02");
    rag().onCalcVictory(0);
    auto* goal = game::LevelGoal::find(at("Canvas/VictoryMenu"), "Cliffs02");
    ASSERT_NE(goal, nullptr);
    // Called directly so that both star counters are pushed past the top, whatever the check
    // itself awarded.
    goal->awardStar("Cliffs2Star0", 0, "Cliffs");
    for (const char* key : {"Entry", "CliffsEntry", "Stars", "CliffsStars"})
        EXPECT_EQ(prefs().getInt(key), top) << key;
}

TEST_F(DiveGoalDispatchTest, EveryDiveCountsAgain) {
    loadLevel("Cliffs02");
    rag().onCalcVictory(0);
    // The same level again without a reload: no once-only guard may hold back the second entry.
    rag().onCalcVictory(0);
    EXPECT_EQ(prefs().getInt("Entry"), 2);
    EXPECT_EQ(prefs().getInt("CliffsEntry"), 2);
}

}  // namespace
}  // namespace divetest
