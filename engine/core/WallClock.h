#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// The one wall clock of the game: dates and times of day, service polls and real-time waits all
// read it. Scripted, it starts at a given time and runs exactly by the frame times it is
// advanced by, so a run repeats to the frame; otherwise it follows the system clock. Either way
// it is read once per frame, so everything in a frame sees the same time.
class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Scripted from the system time at construction until told otherwise.
    WallClock();

    void script(TimePoint start);
    void followSystem();
    bool scripted() const { return scripted_; }

    // Once per frame, before anything reads it.
    void advance(double unscaledDt);

    // The frame's date and time (UTC).
    TimePoint now() const { return now_; }
    // Seconds since the clock started, for real-time waits; never goes back.
    double seconds() const { return seconds_; }

  private:
    bool scripted_ = true;
    TimePoint start_;
    TimePoint now_;
    double seconds_ = 0.0;
    std::chrono::steady_clock::time_point steadyStart_;
};

// "2025-03-01T12:00:00" (a trailing "Z" allowed), read as UTC; nothing when it is not a real date
// and time of day.
std::optional<WallClock::TimePoint> parseDateTime(const std::string& text);
// The same form, to the second.
std::string formatDateTime(WallClock::TimePoint time);

// The calendar fields of a time (UTC), to the second.
struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
CivilTime civilTime(WallClock::TimePoint time);

}  // namespace engine
