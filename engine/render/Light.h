#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The sun: light along its object's forward axis, the same everywhere. The first active one
// lights the scene.
class Light : public Component {
  public:
    Color32 color{255, 244, 214, 255};
    float intensity = 1.0f;

    static void describe(TypeBuilder<Light>& t) {
        t.field("color", &Light::color).field("intensity", &Light::intensity, 0, 100);
    }
};

}  // namespace engine
