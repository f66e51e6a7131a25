#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/GiftTime.h"

namespace game {

// The date endpoint's answer "M-D-YYYY/H:M:S": the endpoint's own local time, read as it is.
// Every piece is a decimal integer, spaces around it allowed, further pieces ignored; a field out
// of range or a day the calendar lacks gives nothing.
std::optional<GiftTime> parseServerTime(std::string_view answer);

// Seconds on one line for valid times; the gift clock measures spans between them.
std::chrono::sys_seconds secondsOf(const GiftTime& t);
GiftTime timeOf(std::chrono::sys_seconds at);

// The six stored keys of the last gift collection; nothing when they do not form a valid time.
std::optional<GiftTime> storedGiftTime();
void storeGiftTime(const GiftTime& t);

// The date endpoint's address (data/services/dateEndpoint.json, field "url"); empty when unset.
const std::string& dateEndpointUrl();

}  // namespace game
