#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A translucent water surface in its object's x-z plane, centred on the object, gently moving
// with small waves (by unscaled time, so it still moves while the game is paused). What lies
// below shows through it, tinted.
class Water : public Component {
  public:
    glm::vec2 size{10.0f};  // x and z extent before the transform's scale
    Material material = defaultMaterial();
    float waveHeight = 0.04f;
    float waveLength = 2.5f;
    float waveSpeed = 0.6f;

    static Material defaultMaterial() {
        Material m;
        m.color = Color32{52, 170, 230, 150};
        m.renderQueue = Material::transparentQueue;
        return m;
    }

    static void describe(TypeBuilder<Water>& t) {
        t.field("size", &Water::size, 0, 100000)
            .field("material", &Water::material)
            .field("waveHeight", &Water::waveHeight, 0, 1000)
            .field("waveLength", &Water::waveLength, 0.001, 1000)
            .field("waveSpeed", &Water::waveSpeed, -1000, 1000);
    }
};

}  // namespace engine
