/*
 * Checks how the dive's record and its finished state are read from the result screen of the
 * current scene. Without such a screen there is no record and nothing counts as finished. One test
 * switches scenes and engines, and another fills the screen's fields by hand and plays the payout.
 */
#include <gtest/gtest.h>

#include "game/dive/RunRecord.h"
#include "tests/game/dive/CanvasFixture.h"

namespace {

using game::RunRecord;

class RunRecordTest : public divetest::CanvasFixture {};

TEST_F(RunRecordTest, ASceneWithoutAResultScreenHasNoDive) {
    load("Launch");
    EXPECT_FALSE(RunRecord::diveRecord(engine()).has_value());
    EXPECT_FALSE(RunRecord::resultFinished(engine()));
}

// The answer is kept between frames: a new engine, or a scene loaded in place of one without a
// result screen, must be searched afresh.
TEST_F(RunRecordTest, EachEngineAndSceneIsAskedAfresh) {
    load("Launch");
    ASSERT_FALSE(RunRecord::diveRecord(engine()).has_value());
    load("Garden01");
    EXPECT_TRUE(RunRecord::diveRecord(engine()).has_value());
    restart();
    load("Launch");
    EXPECT_FALSE(RunRecord::diveRecord(engine()).has_value());
    restart();
    load("Garden01");
    EXPECT_TRUE(RunRecord::diveRecord(engine()).has_value());
}

TEST_F(RunRecordTest, TheRecordIsTheResultScreensAndFinishesWithThePayout) {
    build({.scene = "Garden07", .prefix = "Garden7", .stars = 3});
    goal->hasGot.assign(3, true);
    engine::Object& rig = engine().createObject("Backflip Pike");
    result->activeFlip = &rig;
    result->score = 640;
    result->entry = 6;
    result->rotationCount = 2.5f;
    result->coins = 20;
    result->level = 20;
    auto rec = RunRecord::diveRecord(engine());
    ASSERT_TRUE(rec);
    EXPECT_EQ((*rec)["score"], 640);
    EXPECT_EQ((*rec)["entry"], 6);
    EXPECT_EQ((*rec)["rotationCount"], 2.5);
    EXPECT_EQ((*rec)["hitCollision"], false);
    EXPECT_EQ((*rec)["activeFlip"], "Backflip Pike");
    EXPECT_EQ((*rec)["coins"], 20);
    EXPECT_EQ((*rec)["level"], 20);

    result->onStartVictory();
    // Pins the exact frame: the result is still unfinished after 236 frames and finished after the
    // 237th.
    frames(236);
    EXPECT_FALSE(RunRecord::resultFinished(engine()));
    frame();
    EXPECT_TRUE(RunRecord::resultFinished(engine()));
    // Read again because the payout has changed the values since the first record: the score rises
    // by 600, from 640, and the coins by 6, from 20.
    rec = RunRecord::diveRecord(engine());
    EXPECT_EQ((*rec)["score"], 1240);
    EXPECT_EQ((*rec)["coins"], 26);
}

}  // namespace
