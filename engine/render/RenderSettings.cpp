/*
 * Invokes DIVER_COMPONENT for RenderSettings in a single source file.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

DIVER_COMPONENT(RenderSettings);

}  // namespace engine
