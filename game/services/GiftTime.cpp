/*
 * Checks a stored date and time against the calendar and moves it back by whole minutes. The sum
 * is done on a chrono time point, so borrows across days, months and leap years need no code of
 * their own.
 */
#include "game/services/GiftTime.h"

namespace game {

namespace {
std::chrono::year_month_day dateOf(const GiftTime& t) {
    return std::chrono::year{t.year} / std::chrono::month{static_cast<unsigned>(t.month)} /
           std::chrono::day{static_cast<unsigned>(t.day)};
}
}  // namespace

bool GiftTime::valid() const {
    // The ranges are tested before dateOf runs, because its casts to unsigned and to the narrow
    // chrono fields need small positive numbers.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    // Catches days the month lacks: 29 February passes for 2024 but not for 2023.
    return dateOf(*this).ok();
}

std::optional<GiftTime> GiftTime::minus(std::chrono::minutes span) const {
    using namespace std::chrono;
    if (!valid()) return std::nullopt;
    // 1 March 2024, 00:10, less 30 minutes gives 29 February, 23:40. The seconds stay out of the
    // sum and are copied over unchanged.
    const sys_time<minutes> at = sys_days(dateOf(*this)) + hours(hour) + minutes(minute) - span;
    // floor rounds towards the past, so the time of day left over is not negative for dates before
    // 1970 either.
    const sys_days date = floor<days>(at);
    const year_month_day ymd(date);
    const hh_mm_ss<minutes> clock(at - date);
    GiftTime out{static_cast<int>(ymd.year()),
                 static_cast<int>(unsigned(ymd.month())),
                 static_cast<int>(unsigned(ymd.day())),
                 static_cast<int>(clock.hours().count()),
                 static_cast<int>(clock.minutes().count()),
                 second};
    // Going back from the first minutes of year 1 lands in year 0, which is refused here.
    if (!out.valid()) return std::nullopt;
    return out;
}

}  // namespace game
