/*
 * One step past the transparent queue makes the effect draw after objects left at that queue's
 * value; an object without a particle renderer stays unchanged.
 */
#include "game/dive/ParticleWater.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleRenderer.h"

namespace game {

DIVER_COMPONENT(ParticleWater);

void ParticleWater::awake() {
    // Set before the effect's first draw.
    if (auto* renderer = object().getComponent<engine::ParticleRenderer>())
        renderer->material.renderQueue = engine::Material::transparentQueue + 1;
}

}  // namespace game
