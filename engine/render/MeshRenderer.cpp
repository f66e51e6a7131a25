/*
 * Applies DIVER_COMPONENT to MeshRenderer in this source file, not in the header.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

DIVER_COMPONENT(MeshRenderer);

}  // namespace engine
