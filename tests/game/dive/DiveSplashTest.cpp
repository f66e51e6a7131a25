/*
 * Checks the lookup that picks the growth of the splash and its sounds from the kind of trick, the
 * value w and the entry grade. In these rows Bomb follows w, Plain follows the grade and Candle
 * stays the same. The lookup needs no level or audio, because sounds are named by pointers to
 * AudioController members.
 */
#include <gtest/gtest.h>

#include "game/dive/SplashTable.h"

namespace {

using game::AudioController;
using game::SplashKind;

TEST(DiveSplash, RowsByTrickPoseAndGrade) {
    using Clip = engine::ClipRef AudioController::*;
    struct Case {
        SplashKind kind;
        float w;
        int grade;
        // Empty means that the row has no growth value, which the comparison keeps apart from a
        // growth of 0.
        std::optional<float> growth;
        std::vector<Clip> clips;
    };
    const Clip big = &AudioController::waterSplash1, soft = &AudioController::waterSplash2,
               bomb1 = &AudioController::bombSplash1, bomb2 = &AudioController::bombSplash2;
    // Both Bomb limits belong to neither neighbour: 0.76 grows by 1.0 and 0.74 by 0.5, but exactly
    // 0.75 or 0.3 gives no growth and the soft sound. Plain changes between grades 2 and 3, 6 and
    // 7, and 7 and 8.
    const Case cases[] = {
        {SplashKind::Bomb, 1.0f, 10, 1.0f, {big, bomb2}},
        {SplashKind::Bomb, 0.76f, 0, 1.0f, {big, bomb2}},
        {SplashKind::Bomb, 0.75f, 5, std::nullopt, {soft}},
        {SplashKind::Bomb, 0.74f, 5, 0.5f, {big, bomb2}},
        {SplashKind::Bomb, 0.31f, 5, 0.5f, {big, bomb2}},
        {SplashKind::Bomb, 0.3f, 5, std::nullopt, {soft}},
        {SplashKind::Candle, 1.0f, 10, -0.75f, {soft}},
        {SplashKind::Candle, 0.0f, 0, -0.75f, {soft}},
        {SplashKind::Plain, 0.0f, 0, 0.5f, {big, bomb1}},
        {SplashKind::Plain, 0.0f, 2, 0.5f, {big, bomb1}},
        {SplashKind::Plain, 0.0f, 3, 0.25f, {soft}},
        {SplashKind::Plain, 0.0f, 6, 0.25f, {soft}},
        {SplashKind::Plain, 1.0f, 7, std::nullopt, {soft}},
        {SplashKind::Plain, 0.0f, 8, -0.5f, {soft}},
        {SplashKind::Plain, 0.0f, 10, -0.5f, {soft}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.kind) << " w " << c.w << " g " << c.grade);
        const game::SplashRow row = game::splashRow(c.kind, c.w, c.grade);
        EXPECT_EQ(row.growth, c.growth);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by one
        // length.
        ASSERT_EQ(row.sounds.size(), c.clips.size());
        for (size_t i = 0; i < c.clips.size(); ++i) EXPECT_EQ(row.sounds[i].clip, c.clips[i]);
    }
    // The long splash sound outlasts the soft one.
    const auto bad = game::splashRow(SplashKind::Plain, 0.0f, 0);
    // Sound order matters here: index 0 is waterSplash1 and index 1 is bombSplash1.
    EXPECT_FLOAT_EQ(bad.sounds[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(bad.sounds[0].lifetime, 4.0f);
    EXPECT_FLOAT_EQ(bad.sounds[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(bad.sounds[1].lifetime, 2.0f);
}

}  // namespace
