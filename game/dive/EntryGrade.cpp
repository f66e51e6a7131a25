/*
 * Reads a signed pitch from a rotation's up axis and grades the size of a pitch by the first of 21
 * ascending bounds that holds it.
 */
#include "game/dive/EntryGrade.h"

#include <array>
#include <cmath>

namespace game {

float signedPitch(const glm::quat& rotation) {
    const glm::vec3 up = glm::normalize(rotation) * glm::vec3(0.0f, 1.0f, 0.0f);
    float deg = glm::degrees(std::atan2(up.z, up.y));
    if (deg >= 180.0f) deg -= 360.0f;
    if (deg < -180.0f) deg += 360.0f;
    return deg;
}

namespace {
struct Band {
    float upTo;
    int grade;
};

// Bounds to single precision: 10, then steps of 70/9 up to 80, 100, steps of 70/9 up to 170, 180.
std::array<Band, 21> makeBands() {
    std::array<Band, 21> b{};
    b[0] = {10.0f, 10};
    for (int k = 1; k <= 9; ++k) b[k] = {static_cast<float>(10.0 + k * 70.0 / 9.0), 10 - k};
    b[10] = {100.0f, 0};
    for (int k = 1; k <= 9; ++k) b[10 + k] = {static_cast<float>(100.0 + k * 70.0 / 9.0), k};
    b[20] = {180.0f, 10};
    return b;
}
}  // namespace

std::optional<int> entryGrade(float pitch) {
    static const std::array<Band, 21> bands = makeBands();
    const float a = std::fabs(pitch);
    if (a == 0.0f) return 10;
    // A pitch of -20 has size 20, passes the bounds 10 and 17.78 and stops at 25.56, grade 8; NaN
    // fails each comparison and falls through.
    for (const Band& band : bands)
        if (a <= band.upTo) return band.grade;
    return std::nullopt;
}

}  // namespace game
