#include "game/profile/CharacterLoader.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

DIVER_COMPONENT(CharacterLoader);

}  // namespace game
