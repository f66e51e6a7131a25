#include "engine/render/Light.h"

namespace engine {

DIVER_COMPONENT(Light);

}  // namespace engine
