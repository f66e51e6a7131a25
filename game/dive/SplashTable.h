#pragma once

#include <optional>
#include <vector>

#include "engine/audio/ClipRef.h"
#include "game/common/AudioController.h"
#include "game/dive/DiveTables.h"

namespace game {

// One sound of a water entry's splash, all named "Splash" and played at pitch 1.
struct SplashSound {
    engine::ClipRef AudioController::*clip;
    float volume;
    float lifetime;
};

struct SplashRow {
    std::optional<float> growth;  // one growth of the splash, or none
    std::vector<SplashSound> sounds;
};

// The splash of the first body part in the water: by the trick's kind, the weight of its pose
// and the entry grade. A bad entry makes a big splash, a clean one a small one.
SplashRow splashRow(SplashKind kind, float poseWeight, int grade);

}  // namespace game
