#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The level panel's buttons. For now only what the level reads: the chosen level's goal texts.
class PlayButtons : public engine::Component {
  public:
    // One text per star slot of the level tile tapped last, in the language of that moment;
    // empty until a tile is tapped in this run.
    static std::optional<std::vector<std::string>> stars;

    static void resetStatics() { stars.reset(); }
};

}  // namespace game
