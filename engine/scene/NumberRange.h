#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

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

// The numbers a data field may hold.
struct NumberRange {
    double lo, hi;
    bool whole = false;
};

// An object's own place, turn (degrees) and size, in a scene or an animation key.
inline constexpr NumberRange objectPlace{-100000, 100000};
inline constexpr NumberRange objectTurn{-3600, 3600};
inline constexpr NumberRange objectScale{-1000, 1000};

// Why v is not a number of r; nothing when it is.
template <class J>
std::optional<std::string> rangeProblem(const J& v, NumberRange r) {
    const bool in =
        r.whole ? wholeIn(v, static_cast<long long>(r.lo), static_cast<long long>(r.hi)).has_value()
                : numberIn(v, r.lo, r.hi).has_value();
    if (in) return std::nullopt;
    return outOfRange(v, r.lo, r.hi, r.whole ? "a whole number" : "a number");
}

// Why v, a number or an array of numbers (or of such arrays), is not of r, naming the element
// ("[1]: ..."); nothing when it is. Values of other types are left to their reader.
template <class J>
std::optional<std::string> numbersProblem(const J& v, NumberRange r) {
    if (v.is_number()) return rangeProblem(v, r);
    if (!v.is_array()) return std::nullopt;
    for (size_t i = 0; i < v.size(); ++i)
        if (auto why = numbersProblem(v[i], r)) return "[" + std::to_string(i) + "]: " + *why;
    return std::nullopt;
}

// A field of a data object and its range.
struct NumberField {
    const char* key;
    NumberRange range;
};

// Reports each number of o's listed fields that is out of its range, an array's numbers one by
// one (as key[i]). A missing field and values of other types are left to the field's reader.
// False when one was out.
template <class J>
bool checkNumbers(const J& o, std::initializer_list<NumberField> fields, const std::string& file,
                  const std::string& path, std::vector<DataProblem>& problems) {
    if (!o.is_object()) return true;
    bool ok = true;
    auto one = [&](const J& v, NumberRange r, const std::string& field) {
        if (!v.is_number()) return;
        if (auto why = rangeProblem(v, r)) {
            problems.push_back({file, path, field, *why});
            ok = false;
        }
    };
    for (const NumberField& f : fields) {
        const auto it = o.find(f.key);
        if (it == o.end()) continue;
        if (!it->is_array()) {
            one(*it, f.range, f.key);
            continue;
        }
        for (size_t i = 0; i < it->size(); ++i)
            one((*it)[i], f.range, std::string(f.key) + "[" + std::to_string(i) + "]");
    }
    return ok;
}

}  // namespace engine
