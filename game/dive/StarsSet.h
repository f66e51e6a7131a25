#pragma once

#include "engine/core/Component.h"

namespace game {

// Writes the goal texts of the level chosen in the menu into its rows, one per star slot.
class StarsSet : public engine::Component {
  public:
    void awake() override;
};

}  // namespace game
