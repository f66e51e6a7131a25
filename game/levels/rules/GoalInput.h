#pragma once

#include <cstdint>
#include <string>

#include "game/levels/rules/GoalFlags.h"

namespace game {

// What a goal check reads at the end of a dive.
struct GoalInput {
    std::int32_t score = 0;  // the in-air points, not yet final
    std::int32_t entry = 0;  // the entry grade, 0 to 10
    float rotationCount = 0.0f;
    bool hitCollision = false;
    std::string trickName;
    float trickPoseWeight = 0.0f;  // the blend of the trick's pose rig at the moment of the check
    GoalFlags flags;
    std::int32_t coneCounter = 0;
};

}  // namespace game
