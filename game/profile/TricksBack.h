#pragma once

#include "engine/core/Component.h"

namespace game {

// The back key of the in-level tricks menu: closes it while no push button is held.
class TricksBack : public engine::Component {
  public:
    void update() override;
};

}  // namespace game
