#pragma once

#include <cstdint>
#include <string>

#include "tools/starsearch/DivePlay.h"

namespace starsearch {

// The dives a person can make, and how sure a hand is. The star search, the board search and the
// witness replay all judge a dive by this one model.
namespace person {

constexpr int minAim = 16;      // aiming frames before the game takes a jump tap
constexpr int minRepress = 6;   // frames from the jump to the press of a hold (100 ms)
constexpr int jitter = 4;       // a hand's events land up to this many frames early or late
constexpr int variants = 20;    // jittered variants that measure a witness's tolerance
constexpr int replayed = 4;     // the first variants the witness replay plays every run
constexpr double robust = 0.5;  // the share of variants a witness must still earn

}  // namespace person

// A dive as a finger makes it: the first tap, the jump tap (0: none, the forced jump) and one
// hold (0: none; held to the end when holdEnd is maxDiveFrames). A jittered variant may also hold
// a jump tap the game ignored (too early) before the one it takes.
struct PersonDive {
    int firstTap = 5;
    int ignoredTap = 0;
    int jumpTap = 0;
    int holdStart = 0, holdEnd = 0;

    std::string input() const;
    // "tap@F [tap@J] [hold@H-R]"; throws std::invalid_argument on anything else.
    static PersonDive parse(const std::string& input);
};

// Whether a person's hand can make the dive, given the frame the jump happened (the jump tap,
// or the forced jump): a hold pressed at least minRepress frames after it.
bool isPersonDive(const PersonDive& dive, int jumpFrame);

// Variant `index` of the dive: every event moved by its own -jitter..+jitter frames, drawn from
// the key so that every run draws the same. A jump tap that lands before the game takes one is
// tapped again, as late after the first chance as it came early; a hold keeps its order after the
// jump tap and after its own press.
PersonDive jittered(const PersonDive& dive, const std::string& key, int index);

// How many of the variants [first, first + count) of a witness still earn its star key, each
// played to the frame cap and afterEnd frames past the dive's end. Stops early once `needed` can
// no longer be reached (then the count so far is returned).
int variantsEarned(const DiveSpec& dive, const std::string& key, int afterEnd, int first, int count,
                   int needed = 0);

}  // namespace starsearch
