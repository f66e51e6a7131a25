#include "engine/ui/RectMask2D.h"

namespace engine {

DIVER_COMPONENT(RectMask2D);

}  // namespace engine
