#include "game/menu/MenuButtons.h"

#include "game/dive/Statics.h"

namespace game {

bool MenuButtons::isHovering = false;

DIVER_STATICS(MenuButtons);
DIVER_COMPONENT(MenuButtons);

}  // namespace game
