/*
 * Holds the run-wide state: no map remembered, both scrolls at zero.
 */
#include "game/common/MenuReturn.h"

namespace game {

std::optional<std::string> MenuReturn::mapOpen;
float MenuReturn::mapY = 0.0f;
float MenuReturn::map2Y = 0.0f;

}  // namespace game
