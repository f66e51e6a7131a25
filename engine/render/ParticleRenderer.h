#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// How the live particles of the ParticleSystem on the same object are drawn: each one a square
// facing the camera, its sprite tinted by the particle's colour times the material's. Without a
// ParticleRenderer a particle system draws with these defaults.
class ParticleRenderer : public Component {
  public:
    Material material = defaultMaterial();
    // A sprite name; empty draws a soft round dot.
    std::string sprite;

    static Material defaultMaterial() {
        Material m;
        m.renderQueue = Material::transparentQueue;
        m.unlit = true;
        return m;
    }

    static void describe(TypeBuilder<ParticleRenderer>& t) {
        t.field("material", &ParticleRenderer::material).field("sprite", &ParticleRenderer::sprite);
    }
};

}  // namespace engine
