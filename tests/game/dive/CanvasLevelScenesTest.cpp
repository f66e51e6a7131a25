/*
 * Loads real level scenes and checks that their canvases agree with the goal table, then plays
 * three of them to see whether the crash star can be won and missed. The table row of a scene
 * gives the expected prefix, star count and preference keys. Each round starts with restart() so
 * that nothing carries over from the scene before.
 */
#include <gtest/gtest.h>

#include "game/dive/PauseLoader.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"
#include "tests/support/GameFixture.h"

namespace {

const char* const kLevels[] = {"Garden01", "Garden02", "Garden03", "Garden04", "Garden06",
                               "Garden15", "Garden20", "Garden24", "Garden25", "Garden29"};

class LevelScenes : public test::GameFixture {
  protected:
    // Throws with the full path when an object is missing, so callers can use the result without a
    // null check.
    engine::Object& canvasObject(const std::string& path) {
        engine::Object* o = find("Level/Canvas/" + path);
        if (!o) throw std::runtime_error("no Level/Canvas/" + path);
        return *o;
    }
};

TEST_F(LevelScenes, EachLevelCarriesItsPrefixGoalAndOneStarPerSlot) {
    for (const char* scene : kLevels) {
        restart();
        load(scene);
        const game::GoalRow* row = game::LevelGoal::table().find(scene);
        ASSERT_NE(row, nullptr) << scene;
        engine::Object& vm = canvasObject("VictoryMenu");
        EXPECT_EQ(vm.getComponent<game::VictoryMenu>()->levelPrefab, row->levelPrefix()) << scene;
        EXPECT_NE(game::LevelGoal::find(vm, scene), nullptr) << scene;
        EXPECT_EQ(canvasObject("PauseMenu").getComponent<game::PauseLoader>()->levelPrefName,
                  row->levelPrefix());
        // One count rules both star rows and the goal list, so a slot added to only one of them
        // fails here.
        const size_t stars = static_cast<size_t>(row->starCount());
        EXPECT_EQ(canvasObject("VictoryMenu/Label/Stars").childCount(), stars) << scene;
        EXPECT_EQ(canvasObject("PauseMenu/Label/Stars").childCount(), stars) << scene;
        EXPECT_EQ(canvasObject("PauseMenu/Label/Goals").childCount(), stars) << scene;
        for (auto& slot : canvasObject("VictoryMenu/Label/Stars").children())
            EXPECT_FALSE(slot->activeSelf()) << scene;
    }
}

TEST_F(LevelScenes, TheTutorialHasItsOwnStarAndNoGoal) {
    load("Tutorial");
    engine::Object& vm = canvasObject("VictoryMenu");
    EXPECT_EQ(vm.getComponent<game::VictoryMenu>()->levelPrefab, "Garden0");
    // Asking for the base type finds a goal of any level, not just one named after this scene.
    EXPECT_TRUE(vm.getComponents<game::LevelGoal>().empty());
    EXPECT_EQ(canvasObject("VictoryMenu/Label/Stars").childCount(), 1u);
}

TEST_F(LevelScenes, AFullLeanReachesTheObstacleWhereACrashStarIsAsked) {
    for (const char* scene : {"Garden04", "Garden15", "Garden25"}) {
        const game::GoalRow* row = game::LevelGoal::table().find(scene);
        // at(0) throws if the row has no crash star, so only levels that ask for one belong in
        // this list.
        const int slot = row->crashPathSlots().at(0);
        restart();
        load(scene);
        tap();        // starts aiming; the jump is forced at the full lean
        frames(400);  // Garden25 stands higher
        EXPECT_TRUE(canvasObject("VictoryMenu").getComponent<game::VictoryMenu>()->hitCollision)
            << scene;
        EXPECT_EQ(prefs().getInt(row->starKey(slot)), 1) << scene;

        // The first half has just stored this star as 1. The 0 expected below holds only because
        // the restart clears it.
        restart();
        load(scene);
        tap();
        frames(50);
        tap();  // an earlier jump enters the water before the obstacle
        frames(400);
        EXPECT_FALSE(canvasObject("VictoryMenu").getComponent<game::VictoryMenu>()->hitCollision)
            << scene;
        EXPECT_EQ(prefs().getInt(row->starKey(slot)), 0) << scene;
    }
}

}  // namespace
