#include "game/menu/PlayButtons.h"

#include "engine/scene/TypeRegistry.h"
#include "game/dive/Statics.h"

namespace game {

std::optional<std::vector<std::string>> PlayButtons::stars;

DIVER_STATICS(PlayButtons);
DIVER_COMPONENT(PlayButtons);

}  // namespace game
