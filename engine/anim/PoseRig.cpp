/*
 * Keeps the blend weight in 0..1, clamping on reading and on setting, with NaN stored as 0.
 */
#include "engine/anim/PoseRig.h"

#include <algorithm>
#include <cmath>

namespace engine {

DIVER_COMPONENT(PoseRig);

float PoseRig::weight() const {
    return std::clamp(weight_, 0.0f, 1.0f);
}

void PoseRig::setWeight(float weight) {
    weight_ = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace engine
