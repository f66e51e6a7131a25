#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// On "HitWater" under the dive control, active from the water entry on: runs the underwater step
// of the dive control once per frame.
class WaterHit : public engine::Component {
  public:
    void update() override;
};

}  // namespace game
