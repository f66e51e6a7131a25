/*
 * Turns an input script into a PersonDive and back, tells whether a hand could make it, and counts
 * how many shifted variants still earn a star. variantsEarned ties this together: it parses the
 * witness once, then jitters, writes out and plays one variant per index. Each shift depends only
 * on the key, the index and the event.
 */
#include "tools/starsearch/Person.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace starsearch {

namespace {

// Scrambles all 64 bits, so that neighbouring inputs such as index 3 and 4 give unrelated shifts.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t hashOf(const std::string& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// An empty prefix takes the whole word, as for the release frame of a hold. Signs and trailing
// characters are refused: "hold@40-90-3" fails on "90-3".
int frameOf(const std::string& word, const std::string& prefix, const std::string& input) {
    const std::string digits = word.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("person dive \"" + input + "\": bad event " + word);
    return std::stoi(digits);
}

}  // namespace

std::string PersonDive::input() const {
    std::string s = "tap@" + std::to_string(firstTap);
    if (ignoredTap) s += " tap@" + std::to_string(ignoredTap);
    if (jumpTap) s += " tap@" + std::to_string(jumpTap);
    if (holdStart) s += " hold@" + std::to_string(holdStart) + "-" + std::to_string(holdEnd);
    return s;
}

PersonDive PersonDive::parse(const std::string& input) {
    std::istringstream in(input);
    std::vector<int> taps;
    PersonDive d;
    for (std::string w; in >> w;) {
        if (w.starts_with("tap@") && !d.holdStart) {
            taps.push_back(frameOf(w, "tap@", input));
        } else if (w.starts_with("hold@") && !d.holdStart && w.find('-') != std::string::npos) {
            const size_t dash = w.find('-');
            d.holdStart = frameOf(w.substr(0, dash), "hold@", input);
            d.holdEnd = frameOf(w.substr(dash + 1), "", input);
        } else {
            throw std::invalid_argument("person dive \"" + input + "\": unexpected " + w);
        }
    }
    // Two taps are the first and the jump; with three, the middle one is the ignored tap.
    if (taps.empty() || taps.size() > 3 || !std::is_sorted(taps.begin(), taps.end()))
        throw std::invalid_argument("person dive \"" + input + "\": needs one to three taps");
    d.firstTap = taps.front();
    if (taps.size() == 3) d.ignoredTap = taps[1];
    if (taps.size() > 1) d.jumpTap = taps.back();
    return d;
}

// With a first tap at 5, a jump tap at 21 passes and one at 20 does not. After a jump at frame 30,
// a hold may start from 36.
bool isPersonDive(const PersonDive& dive, int jumpFrame) {
    if (dive.jumpTap && dive.jumpTap - dive.firstTap < person::minAim) return false;
    return !dive.holdStart || dive.holdStart >= jumpFrame + person::minRepress;
}

PersonDive jittered(const PersonDive& dive, const std::string& key, int index) {
    const std::uint64_t seed = hashOf(key) ^ mix(static_cast<std::uint64_t>(index));
    // The remainder runs from 0 to 8, so the shift runs from -4 to 4. Each event has a fixed
    // number, so a missing jump tap leaves the hold's shifts unchanged.
    auto shift = [&](int event) {
        return static_cast<int>(mix(seed + static_cast<std::uint64_t>(event)) %
                                (2 * person::jitter + 1)) -
               person::jitter;
    };
    PersonDive v;
    v.firstTap = std::max(1, dive.firstTap + shift(0));
    int lastTap = v.firstTap;
    if (dive.jumpTap) {
        const int d = shift(1);
        v.jumpTap = dive.jumpTap + d;
        // Taps at 5 and 21 shifted by +2 and -3 land at 7 and 18, only 11 apart. 18 becomes the
        // ignored tap, and the jump tap moves to 7 + 16 + 3 = 26.
        if (v.jumpTap - v.firstTap < person::minAim) {
            v.ignoredTap = std::max(v.jumpTap, v.firstTap + 1);
            v.jumpTap = v.firstTap + person::minAim + std::abs(d);
        }
        lastTap = v.jumpTap;
    }
    if (dive.holdStart) {
        v.holdStart = std::max(dive.holdStart + shift(2), lastTap + 1);
        v.holdEnd = dive.holdEnd;
        // A hold released before the frame cap lets go early or late; one held to the end stays.
        if (dive.holdEnd < maxDiveFrames)
            v.holdEnd = std::max(dive.holdEnd + shift(3), v.holdStart + 1);
    }
    return v;
}

int variantsEarned(const DiveSpec& dive, const std::string& key, int afterEnd, int first, int count,
                   int needed) {
    const PersonDive base = PersonDive::parse(dive.input);
    int earned = 0;
    for (int i = 0; i < count; ++i) {
        // Stops when even a full run of successes would fall short: with count 20, needed 10 and
        // none earned, after 11 dives.
        if (earned + (count - i) < needed) break;
        DiveSpec v = dive;
        // Indexing from first lets a run be split: variants 0 to 3 are the same dives alone or as
        // part of 20.
        v.input = jittered(base, key, first + i).input();
        const DiveOutcome out = playDive(v, maxDiveFrames, afterEnd);
        auto k = out.starKeys.find(key);
        if (k != out.starKeys.end() && k->second != 0) ++earned;
    }
    return earned;
}

}  // namespace starsearch
