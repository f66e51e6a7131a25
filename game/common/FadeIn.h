#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// Removes its fade overlay half a second of game time after it first runs.
class FadeIn : public engine::Component {
  public:
    void start() override;

  private:
    engine::Routine fadeOut();
};

}  // namespace game
