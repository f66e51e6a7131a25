#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Balances, counters and scores stop at the ends of int instead of wrapping round.
constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A float shown or stored as an int: cut toward zero and held inside int's range; NaN reads 0.
inline int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace engine
