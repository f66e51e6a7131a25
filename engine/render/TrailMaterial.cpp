/*
 * Applies DIVER_COMPONENT to TrailMaterial in a single source file.
 */
#include "engine/render/TrailMaterial.h"

namespace engine {

DIVER_COMPONENT(TrailMaterial);

}  // namespace engine
