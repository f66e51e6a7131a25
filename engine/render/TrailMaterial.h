#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// How the band of the TrailRenderer on the same object is drawn: a ribbon facing the camera in
// the material's colour, fading out toward its oldest point. Without one a trail is white.
class TrailMaterial : public Component {
  public:
    Material material = defaultMaterial();

    static Material defaultMaterial() {
        Material m;
        m.color = Color32{255, 255, 255, 170};
        m.renderQueue = Material::transparentQueue;
        m.unlit = true;
        return m;
    }

    static void describe(TypeBuilder<TrailMaterial>& t) {
        t.field("material", &TrailMaterial::material);
    }
};

}  // namespace engine
