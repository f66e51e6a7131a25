/*
 * Checks how date text is parsed and printed, and how a scripted wall clock advances with the
 * frames even while game time stands still.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"

using namespace engine;

TEST(WallClock, ReadsOnlyRealDatesAndTimes) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2025-03-01T12:00:00", true},  {"2025-03-01T12:00:00Z", true},
        {"2024-02-29T23:59:59", true},  {"2025-02-29T12:00:00", false},
        {"2025-13-01T12:00:00", false}, {"2025-03-01T24:00:00", false},
        {"2025-03-01T12:60:00", false}, {"2025-03-01 12:00:00", false},
        {"2025-3-1T12:00:00", false},   {"0000-01-01T00:00:00", false},
        {"2025-03-01T12:00:0x", false}, {"2025-03-01T12:00:00+01", false},
        {"+025-03-01T12:00:00", false}, {"1012-05-01T12:00:00", false},
        {"9999-12-31T23:59:59", false},
    };
    for (auto& [text, ok] : cases) {
        const auto t = parseDateTime(text);
        EXPECT_EQ(t.has_value(), ok) << text;
        if (t) {
            // Only the first 19 characters are compared, because formatDateTime writes no trailing
            // Z.
            EXPECT_EQ(formatDateTime(*t), text.substr(0, 19));
        }
    }
}

TEST(WallClock, ScriptedRunsByTheFramesAndRealTimeWaitsReadIt) {
    Engine e;
    e.clock().script(*parseDateTime("2025-12-31T23:59:59"));
    int woke = 0;
    struct Waiter : Component {
        int* woke = nullptr;
        void start() override {
            // The lambda captures nothing: it is gone once start() returns, while a parameter is
            // copied into the coroutine's own frame and lasts across co_await.
            startRoutine([](int* w) -> Routine {
                co_await realSeconds(0.5);
                *w = Engine::current().time().frameCount;
            }(woke));
        }
    };
    e.createObject("W").addComponent<Waiter>().woke = &woke;
    e.time().timeScale = 0.0f;  // stops game time, not the wall clock
    for (int i = 0; i < 60; ++i) e.frame(1.0f / 60.0f);
    // 60 frames of 1/60 s add one second, which carries the date into the new year.
    EXPECT_EQ(formatDateTime(e.clock().now()), "2026-01-01T00:00:00");
    EXPECT_DOUBLE_EQ(e.clock().seconds(), e.time().unscaledTime);
    EXPECT_EQ(woke, 31);  // armed in frame 1, half a second later
}
