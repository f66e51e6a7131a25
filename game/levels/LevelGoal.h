#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

// The star goals of one level, on the level's "VictoryMenu" object.
class LevelGoal : public engine::Component {
public:
    // One mark per star slot; false after the check when this dive earned that star first.
    std::vector<bool> hasGot;

    // Runs once per dive, after the dive's outcome is in VictoryMenu.
    void onCalcVictory();
};

}  // namespace game
