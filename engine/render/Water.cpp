#include "engine/render/Water.h"

namespace engine {

DIVER_COMPONENT(Water);

}  // namespace engine
