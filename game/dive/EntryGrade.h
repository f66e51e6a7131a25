#pragma once

#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace game {

// The signed pitch of a rotation about its own side axis, in degrees from -180 (inclusive) to 180
// (exclusive): 0 upright, positive turned forward. Read from where the up axis points, so a body
// turned past the vertical reads 120 and not the folded side angle of an Euler decomposition.
float signedPitch(const glm::quat& rotation);

// The water entry grade, 0 to 10, of a pitch: 10 for a vertical entry either way up, one point
// less per 70/9 degrees away from the vertical, and 0 within 10 degrees of the horizontal. Each
// band holds its upper bound. Nothing for a pitch outside -180..180 (or not a number).
std::optional<int> entryGrade(float pitch);

}  // namespace game
