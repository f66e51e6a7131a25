/*
 * Checks how a body's rotation becomes a dive grade: signedPitch reads a forward or backward angle
 * from a quaternion, and entryGrade turns that angle into 0 to 10. The grade ignores the sign, is
 * best near 0 and 180 degrees and worst around 90. The band test passes angles in directly, while
 * the pitch tests build rotations, so a failure points to one of the two steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "game/dive/EntryGrade.h"

namespace {

using game::entryGrade;
using game::signedPitch;

// Gives the next larger float, the smallest step past an inclusive bound. Negated, as in
// -above(10.0f), it is the next float below -10.
float above(float v) {
    return std::nextafter(v, 1000.0f);
}

TEST(DiveEntryGrade, BandsHoldTheirUpperBound) {
    struct Case {
        float pitch;
        int grade;
    };
    // Between 10 and 80 each grade spans 70/9, about 7.78 degrees, so 9 ends at 17.78 and 8 at
    // 25.56. Every band keeps its upper bound, so the far side is no exact mirror: 10 scores 10,
    // but 170 scores 9.
    const Case cases[] = {
        {0.0f, 10},
        {10.0f, 10},
        {10.000001f, 9},
        {17.777779f, 9},
        {above(17.777779f), 8},
        {25.555555f, 8},
        {33.333332f, 7},
        {41.11111f, 6},
        {45.0f, 5},
        {48.88889f, 5},
        {56.666668f, 4},
        {64.44444f, 3},
        {72.22222f, 2},
        {80.0f, 1},
        {above(80.0f), 0},
        {90.0f, 0},
        {100.0f, 0},
        {above(100.0f), 1},
        {107.77778f, 1},
        {115.55556f, 2},
        {123.333336f, 3},
        {131.11111f, 4},
        {135.0f, 5},
        {138.88889f, 5},
        {146.66667f, 6},
        {154.44444f, 7},
        {162.22223f, 8},
        {170.0f, 9},
        {above(170.0f), 10},
        {180.0f, 10},
        {-45.0f, 5},
        {-90.0f, 0},
        {-180.0f, 10},
        {-10.0f, 10},
        {-above(10.0f), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(entryGrade(c.pitch), c.grade);
    }
}

TEST(DiveEntryGrade, AnUndefinedAngleGivesNoGrade) {
    // Grade 0 is a real result, so an angle without a grade has to come back as an empty optional.
    EXPECT_FALSE(entryGrade(std::numeric_limits<float>::quiet_NaN()).has_value());
    EXPECT_FALSE(entryGrade(above(180.0f)).has_value());
}

glm::quat turnedForward(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

TEST(DiveEntryGrade, PitchOfATurnPastTheVerticalIsNotFolded) {
    // The engine reads a body turned 120 degrees forward as side angle 60 with yaw 180.
    const glm::vec3 euler = engine::Transform::toEuler(turnedForward(120.0f));
    EXPECT_NEAR(euler.x, 60.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
    // Pitch 60 with yaw and roll 180 is the same rotation as 120 about x, so the sign and range
    // must come from the rotation and not from euler.x.
    EXPECT_NEAR(signedPitch(engine::Transform::fromEuler({60.0f, 180.0f, 180.0f})), 120.0f, 1e-3f);
    EXPECT_NEAR(signedPitch(engine::Transform::fromEuler({60.0f, 180.001f, 180.0f})), 120.0f,
                1e-2f);
    EXPECT_NEAR(signedPitch(engine::Transform::fromEuler({60.0f, 0.0f, 0.0f})), 60.0f, 1e-3f);
}

TEST(DiveEntryGrade, PitchIsSignedFromMinus180To180) {
    struct Case {
        float turn;
        float pitch;
    };
    // Turns beyond half a circle wrap by 360: 270 reads as -90 and -200 as 160.
    const Case cases[] = {{0.0f, 0.0f},      {45.0f, 45.0f},   {-30.0f, -30.0f}, {179.0f, 179.0f},
                          {181.0f, -179.0f}, {270.0f, -90.0f}, {-200.0f, 160.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        EXPECT_NEAR(signedPitch(turnedForward(c.turn)), c.pitch, 1e-3f);
    }
    // Half a turn is both 180 and -180, so the half-open range and the size are checked apart and
    // rounding may pick either sign.
    const float headDown = signedPitch(turnedForward(180.0f));
    EXPECT_GE(headDown, -180.0f);
    EXPECT_LT(headDown, 180.0f);
    EXPECT_NEAR(std::fabs(headDown), 180.0f, 1e-3f);
    // The facing of the pivot is not part of the pitch: a turn about the vertical reads 0.
    EXPECT_NEAR(signedPitch(engine::Transform::fromEuler({0.0f, 180.0f, 0.0f})), 0.0f, 1e-3f);
}

}  // namespace
