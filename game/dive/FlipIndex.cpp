#include "game/dive/FlipIndex.h"

namespace game {

DIVER_COMPONENT(FlipIndex);

}  // namespace game
