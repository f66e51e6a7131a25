#include "game/levels/LevelGoal.h"

namespace game {

void LevelGoal::onCalcVictory() {}

}  // namespace game
