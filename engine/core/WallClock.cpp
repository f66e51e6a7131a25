/*
 * Keeps a date and a count of elapsed seconds that stay fixed between calls, and converts UTC
 * times to and from text. script() and followSystem() choose the mode and restart the count;
 * advance() then refreshes both values. Live, the date comes from the system clock but the seconds
 * from the steady clock, so a correction to the system date does not disturb a wait.
 */
#include "engine/core/WallClock.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace chr = std::chrono;

WallClock::WallClock() {
    // The cast drops the fraction, so a new clock starts on a whole second.
    script(chr::time_point_cast<chr::seconds>(chr::system_clock::now()));
}

void WallClock::script(TimePoint start) {
    scripted_ = true;
    start_ = now_ = start;
    seconds_ = 0.0;
}

void WallClock::followSystem() {
    scripted_ = false;
    now_ = chr::system_clock::now();
    steadyStart_ = chr::steady_clock::now();
    seconds_ = 0.0;
}

void WallClock::advance(double unscaledDt) {
    if (scripted_) {
        // The date is rebuilt from start_ and the running total, so rounding to clock ticks does
        // not add up over the frames.
        seconds_ += unscaledDt;
        now_ = start_ +
               chr::duration_cast<chr::system_clock::duration>(chr::duration<double>(seconds_));
    } else {
        now_ = chr::system_clock::now();
        seconds_ = chr::duration<double>(chr::steady_clock::now() - steadyStart_).count();
    }
}

namespace {

// from_chars stops at the first character that is no digit, so "1a" fails the test on `end`; it
// would accept "-5", which the sign test refuses.
bool readField(const std::string& text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) return false;
    const char* b = text.data() + at;
    auto [end, ec] = std::from_chars(b, b + width, out);
    return ec == std::errc() && end == b + width && *b != '-' && *b != '+';
}

}  // namespace

std::optional<WallClock::TimePoint> parseDateTime(const std::string& text) {
    // The length is settled before the fixed positions are read, which keeps those reads in range.
    const size_t size = text.size() == 20 && text.back() == 'Z' ? 19 : text.size();
    if (size != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    CivilTime c;
    if (!readField(text, 0, 4, c.year) || !readField(text, 5, 2, c.month) ||
        !readField(text, 8, 2, c.day) || !readField(text, 11, 2, c.hour) ||
        !readField(text, 14, 2, c.minute) || !readField(text, 17, 2, c.second))
        return std::nullopt;
    const chr::year_month_day date{chr::year(c.year), chr::month(static_cast<unsigned>(c.month)),
                                   chr::day(static_cast<unsigned>(c.day))};
    // Nanosecond time points reach from 1677 to 2262 only.
    if (c.year < 1900 || c.year > 2200 || !date.ok() || c.hour > 23 || c.minute > 59 || c.second > 59)
        return std::nullopt;
    return chr::sys_days(date) + chr::hours(c.hour) + chr::minutes(c.minute) +
           chr::seconds(c.second);
}

CivilTime civilTime(WallClock::TimePoint time) {
    // floor rounds down where a cast rounds toward zero: half a second before 1970 must give
    // 23:59:59 on 1969-12-31.
    const auto secs = chr::floor<chr::seconds>(time);
    const auto days = chr::floor<chr::days>(secs);
    const chr::year_month_day date{days};
    const chr::hh_mm_ss clock{secs - days};
    return {static_cast<int>(date.year()),
            static_cast<int>(unsigned(date.month())),
            static_cast<int>(unsigned(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

std::string formatDateTime(WallClock::TimePoint time) {
    const CivilTime c = civilTime(time);
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return out;
}

}  // namespace engine
