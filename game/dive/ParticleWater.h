#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// Draws the particle effect on its object after the water surface and the other transparent
// objects of the scene.
class ParticleWater : public engine::Component {
  public:
    void awake() override;
};

}  // namespace game
