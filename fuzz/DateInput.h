#pragma once

#include <string>

#include "fuzz/FuzzInputs.h"
#include "game/profile/ServerClock.h"

namespace fuzz {

// The date endpoint's answer, as the server sent it. What parses must be a real time that comes
// back unchanged through the clock's seconds and through its own "M-D-YYYY/H:M:S" form.
inline void dateInput(std::string_view input) {
    const std::optional<game::GiftTime> t = game::parseServerTime(input);
    if (!t) return;
    if (!t->valid()) finding();
    if (game::timeOf(game::secondsOf(*t)) != *t) finding();
    const std::string again = std::to_string(t->month) + "-" + std::to_string(t->day) + "-" +
                              std::to_string(t->year) + "/" + std::to_string(t->hour) + ":" +
                              std::to_string(t->minute) + ":" + std::to_string(t->second);
    if (game::parseServerTime(again) != t) finding();
}

}  // namespace fuzz
