#pragma once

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

    bool operator==(const GiftTime&) const = default;
};

}  // namespace game
