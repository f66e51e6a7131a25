/*
 * Checks how the server's time text becomes a GiftTime and how a GiftTime turns into seconds and
 * back. Parsing gives an empty optional for a text it refuses, so a caller has to test the result
 * before using it.
 */
#include <gtest/gtest.h>

#include "game/profile/ServerClock.h"

namespace {

using game::GiftTime;
using game::parseServerTime;

TEST(ServerClock, ReadsMonthFirstWithOrWithoutLeadingZeros) {
    // The fields run from year to second while the text puts the month first, so "7-4-2024" is 4
    // July, not 7 April.
    const GiftTime july{2024, 7, 4, 9, 5, 30};
    EXPECT_EQ(parseServerTime("7-4-2024/9:05:30"), july);
    EXPECT_EQ(parseServerTime("07-04-2024/09:05:30"), july);
    EXPECT_EQ(parseServerTime("7-4-2024/9:5:30"), july);
    // A line end after the seconds and blanks around a number are accepted.
    EXPECT_EQ(parseServerTime("7-4-2024/9:5:30\r\n"), july);
    EXPECT_EQ(parseServerTime(" 7 - 4 -2024/ 9:5:30 "), july);
    EXPECT_EQ(parseServerTime("12-31-2025/23:59:59"), (GiftTime{2025, 12, 31, 23, 59, 59}));
    // Further pieces are ignored.
    EXPECT_EQ(parseServerTime("7-4-2024-1/9:5:30:7/x"), july);
    EXPECT_EQ(parseServerTime("2-29-2024/0:0:0"), (GiftTime{2024, 2, 29, 0, 0, 0}));
}

TEST(ServerClock, RefusesEveryMalformedOrImpossibleAnswer) {
    // The refused texts lack a piece or a separator, go just past a limit (month 13, hour 24,
    // second 60, year 10000), name a day its month lacks, or hold something other than plain
    // digits. 29 February fails for 2023 but passes above for 2024, a leap year. The year of
    // twenty digits overflows even 64 bits and must be refused, not wrapped.
    for (const char* bad : {"",
                            "garbage",
                            "7-4-2024",
                            "7-4-2024 9:05:30",
                            "7-4/9:05:30",
                            "7-4-2024/9:05",
                            "13-1-2024/0:0:0",
                            "0-1-2024/0:0:0",
                            "2-30-2024/0:0:0",
                            "2-29-2023/0:0:0",
                            "4-31-2024/0:0:0",
                            "1-0-2024/0:0:0",
                            "1-1-2024/24:0:0",
                            "1-1-2024/0:60:0",
                            "1-1-2024/0:0:60",
                            "1-1-2024/-1:0:0",
                            "1-1-0/0:0:0",
                            "1-1-10000/0:0:0",
                            "1-1-2024/0:0:1x",
                            "1-1-2024/0:0:+1",
                            "1-1-2024/0:0:1.5",
                            "1-1-2024/0: :0",
                            "1-1-99999999999999999999/0:0:0",
                            "a-1-2024/0:0:0"})
        EXPECT_FALSE(parseServerTime(bad).has_value()) << bad;
}

TEST(ServerClock, SecondsRoundTripAcrossCalendarCarries) {
    const GiftTime newYear{2025, 12, 31, 23, 59, 59};
    // One second carries through every field, from the seconds up to the year.
    EXPECT_EQ(game::timeOf(game::secondsOf(newYear) + std::chrono::seconds(1)),
              (GiftTime{2026, 1, 1, 0, 0, 0}));
    // 2024 has a 29 February: 12 hours are left of the 28th and 24 more follow, which makes 36.
    EXPECT_EQ(game::secondsOf(GiftTime{2024, 3, 1, 0, 0, 0}) -
                  game::secondsOf(GiftTime{2024, 2, 28, 12, 0, 0}),
              std::chrono::hours(36));
}

}  // namespace
