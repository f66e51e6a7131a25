#pragma once

#include "engine/core/Component.h"

namespace game {

// The back key while the pause menu shows: closes it unless a push button is held.
class PauseBack : public engine::Component {
  public:
    void update() override;
};

}  // namespace game
