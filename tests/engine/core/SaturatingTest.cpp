/*
 * Checks, with two tables of cases, that engine::saturatingAdd and engine::saturatingInt clamp to
 * the ends of int where the exact result would not fit.
 */
#include "engine/core/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Saturating, AddStopsAtBothEnds) {
    const struct {
        int a, b, sum;
    } cases[] = {
        {2147483640, 46, kMax}, {kMax, 1, kMax},      {kMax, -1, kMax - 1},
        {kMin, -1, kMin},       {kMin + 5, -6, kMin}, {-30, 50, 20},
    };
    for (auto c : cases) EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// 2147483648.0 is one past kMax and so is clamped, while -2147483648.0 is kMin itself and fits.
// Fractions are cut toward zero, so -12.9 gives -12, and NaN gives 0.
TEST(Saturating, FloatsBecomeIntsInsideTheRange) {
    const struct {
        double value;
        int cut;
    } cases[] = {
        {2147483648.0, kMax},
        {3e9, kMax},
        {1e300, kMax},
        {-3e9, kMin},
        {-2147483648.0, kMin},
        {12.9, 12},
        {-12.9, -12},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), kMax},
    };
    for (auto c : cases) EXPECT_EQ(engine::saturatingInt(c.value), c.cut) << c.value;
}

}  // namespace
