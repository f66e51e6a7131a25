/*
 * Applies DIVER_COMPONENT to ParticleRenderer in this source file, not in the header.
 */
#include "engine/render/ParticleRenderer.h"

namespace engine {

DIVER_COMPONENT(ParticleRenderer);

}  // namespace engine
