#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// How a surface is drawn. The render queue orders the drawing: below 3000 the surface is opaque
// and drawn first; from 3000 on it is blended over what is behind it, queue by queue (3001 after
// 3000), back to front within a queue. The colour's alpha only counts in the blended queues.
struct Material {
    static constexpr int opaqueQueue = 2000;
    static constexpr int transparentQueue = 3000;

    Color32 color;
    // A sprite name; empty for none. The texture is tinted by the colour.
    std::string texture;
    // Repeats of the texture across the surface's own coordinates.
    glm::vec2 textureScale{1.0f};
    int renderQueue = opaqueQueue;
    // Unlit surfaces ignore the light and the fog (signs, glowing things).
    bool unlit = false;

    bool isTransparent() const { return renderQueue >= transparentQueue; }

    static void describe(TypeBuilder<Material>& t) {
        t.field("color", &Material::color)
            .field("texture", &Material::texture)
            .field("textureScale", &Material::textureScale, -10000, 10000)
            .field("renderQueue", &Material::renderQueue, 0, 5000)
            .field("unlit", &Material::unlit);
    }
};

}  // namespace engine
