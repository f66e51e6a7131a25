#include "game/services/GDPRActivator.h"

#include "engine/scene/TypeRegistry.h"
#include "game/dive/Statics.h"

namespace game {

bool GDPRActivator::showGDPR = false;

DIVER_STATICS(GDPRActivator);
DIVER_COMPONENT(GDPRActivator);

}  // namespace game
