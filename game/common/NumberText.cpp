/*
 * Shortens a count by slicing its decimal digits, so it never rounds up: 99999 becomes "99" + "."
 * + "99" + "K".
 */
#include "game/common/NumberText.h"

namespace game {

std::string numberText(int count) {
    const std::string digits = std::to_string(count);
    auto cut = [&](size_t whole, size_t fraction, const char* suffix) {
        return digits.substr(0, whole) + "." + digits.substr(whole, fraction) + suffix;
    };
    // Negative counts leave here too, so cut only sees four digits or more.
    if (count < 1000) return digits;
    if (count < 10000) return cut(1, 3, "");
    if (count < 100000) return cut(2, 2, "K");
    if (count < 1000000) return cut(3, 1, "K");
    if (count < 10000000) return cut(1, 2, "M");
    if (count < 100000000) return cut(2, 2, "M");
    if (count < 1000000000) return cut(3, 1, "M");
    return "1B";
}

}  // namespace game
