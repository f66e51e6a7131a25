#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "game/dive/FlipController.h"
#include "game/dive/TriggerRag.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"
#include "tests/support/GameFixture.h"

namespace {

// Every level scene the goal table and the data both hold.
std::vector<std::string> levelScenes() {
    engine::SceneLoader loader(DIVER_DATA_DIR);
    std::vector<std::string> out;
    for (const std::string& name : loader.sceneNames())
        if (game::LevelGoal::table().find(name)) out.push_back(name);
    return out;
}

// No dive is ever lost: whatever the aim and the jump power, the body ends in the water or on
// something tagged "Collision" within 20 s, and nothing awards a star before the jump.
class DiveSweep : public test::GameFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    static constexpr int maxFrames = 20 * 60;

    bool ended() {
        const engine::Object* vm = find("Level/Canvas/VictoryMenu");
        return game::TriggerRag::isWater ||
               (vm && vm->getComponent<game::VictoryMenu>()->hitCollision);
    }
    int starKeys() {
        int n = 0;
        for (const auto& [key, value] : prefs().values())
            if (key.find("Star") != std::string::npos) ++n;
        return n;
    }
    // Aims for `aim` frames (never taps when 0); returns the frames to the end of the dive.
    int dive(int jumpPower, int aim) {
        restart();
        prefs().setInt("JumpPower", jumpPower);
        load(GetParam());
        if (!find("Level/Canvas/VictoryMenu")) ADD_FAILURE() << "no Level/Canvas/VictoryMenu";
        tap();
        for (int f = 1; f <= maxFrames; ++f) {
            if (f == aim + 1) tap();
            frame();
            if (game::FlipController::isWaiting) {
                EXPECT_EQ(starKeys(), 0) << "frame " << f;
            }
            if (ended()) return f;
        }
        return maxFrames + 1;
    }
};

TEST_P(DiveSweep, EveryDiveEndsWithinTwentySeconds) {
    for (int power : {1, 6, 12}) {
        // The forced jump's frame: the lean reaches its limit.
        restart();
        prefs().setInt("JumpPower", power);
        load(GetParam());
        tap();
        int forced = 0;
        while (game::FlipController::isWaiting && forced < maxFrames) {
            frame();
            ++forced;
        }
        ASSERT_LT(forced, maxFrames);
        std::vector<int> aims = {0};
        for (int aim = 16; aim < forced; aim += 12) aims.push_back(aim);
        aims.push_back(forced - 1);
        for (int aim : aims) {
            SCOPED_TRACE("JumpPower " + std::to_string(power) + ", aim " + std::to_string(aim));
            EXPECT_LE(dive(power, aim), maxFrames);
        }
    }
}

TEST_P(DiveSweep, NoStarBeforeTheJump) {
    rt->loadScene(GetParam());
    rt->run(4);
    tap();
    rt->run(136);
    EXPECT_EQ(starKeys(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, DiveSweep, ::testing::ValuesIn(levelScenes()),
                         [](const auto& p) { return p.param; });

}  // namespace
