#pragma once

#include <array>
#include <chrono>
#include <optional>

namespace game {

// A stored date and time of the proleptic Gregorian calendar, without a time zone.
struct GiftTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // A real date (year 1 to 9999) and time of day.
    bool valid() const;
    // The time moved back by a span of whole minutes, with every calendar carry; nothing for an
    // invalid time.
    std::optional<GiftTime> minus(std::chrono::minutes span) const;

    // As the profile keeps it: year, month, day, hour, minute, second.
    static GiftTime fromFields(const std::array<int, 6>& f) {
        return {f[0], f[1], f[2], f[3], f[4], f[5]};
    }
    std::array<int, 6> fields() const { return {year, month, day, hour, minute, second}; }

    bool operator==(const GiftTime&) const = default;
};

}  // namespace game
