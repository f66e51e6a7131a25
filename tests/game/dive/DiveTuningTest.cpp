#include <gtest/gtest.h>

#include "tests/game/dive/DiveFixture.h"

namespace divetest {
namespace {

// How the level's masses, board and stats play: a spin held from the jump to the water gives
// about two flips at the first stat level and about four at the last, and a plain tap jump
// lands in the pool.
class DiveTuningTest : public DiveFixture {
  protected:
    float heldDive(int stat, int trick = 0) {
        for (const char* key : {"JumpPower", "RotationSpeed", "GripSpeed"})
            prefs().setInt(key, stat);
        prefs().setInt("Trick", trick);
        loadLevel();
        aimAndJump(20);
        down();
        frame();
        playUntilEnd(600, true);
        EXPECT_TRUE(game::TriggerRag::isWater) << "stat " << stat;
        return fc().rotationCount;
    }
};

TEST_F(DiveTuningTest, HeldSpinGivesAboutTwoFlipsAtFirstAndFourAtTheTop) {
    const float low = heldDive(1);
    RecordProperty("flipsAtStat1", std::to_string(low));
    restart();
    const float high = heldDive(12);
    RecordProperty("flipsAtStat12", std::to_string(high));
    EXPECT_GE(low, 1.5f);
    EXPECT_LE(low, 2.5f);
    EXPECT_GE(high, 3.5f);
    EXPECT_LE(high, 4.5f);
    restart();
    EXPECT_GE(heldDive(12, 1), 3.5f);  // the backward spin flies the same
}

TEST_F(DiveTuningTest, ForcedJumpLandsInThePoolToo) {
    loadLevel();
    tapFrame();
    playUntilEnd(900, false);
    ASSERT_TRUE(game::TriggerRag::isWater);
    EXPECT_GT(body().transform().position().z, 0.5f);
    EXPECT_LT(body().transform().position().z, 14.5f);
}

TEST_F(DiveTuningTest, TapJumpLandsInThePool) {
    for (int aim : {16, 40, 100}) {
        SCOPED_TRACE(aim);
        restart();
        loadLevel();
        aimAndJump(aim);
        playUntilEnd(600, false);
        ASSERT_TRUE(game::TriggerRag::isWater);
        const glm::vec3 at = body().transform().position();
        EXPECT_GT(at.z, 0.5f);  // past the tip of the board
        EXPECT_LT(at.z, 14.5f);
    }
}

}  // namespace
}  // namespace divetest
