#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "engine/scene/JsonFile.h"

namespace engine {

// A data number from lo to hi; nothing for any other value. Bounds keep the game's arithmetic
// finite and its integer conversions defined.
template <class J>
std::optional<double> numberIn(const J& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.template get<double>();
    if (!(d >= lo && d <= hi)) return std::nullopt;
    return d;
}

// Whole numbers from lo to hi; nothing for fractions and any other value.
template <class J>
std::optional<long long> wholeIn(const J& v, long long lo, long long hi) {
    const auto d = numberIn(v, static_cast<double>(lo), static_cast<double>(hi));
    if (!d || std::floor(*d) != *d) return std::nullopt;
    return static_cast<long long>(*d);
}

inline std::string shownBound(double d) {
    return std::floor(d) == d ? std::to_string(static_cast<long long>(d))
                              : nlohmann::json(d).dump();
}

// Why a value is not a number from lo to hi.
template <class J>
std::string outOfRange(const J& v, double lo, double hi, const char* kind = "a number") {
    return std::string("expected ") + kind + " from " + shownBound(lo) + " to " + shownBound(hi) +
           ", got " + shownJson(v);
}

}  // namespace engine
