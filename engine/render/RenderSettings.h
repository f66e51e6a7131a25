#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The scene's air: ambient light, distance fog and the sky's colours. The first active one
// counts; a scene without one gets these defaults.
class RenderSettings : public Component {
  public:
    Color32 ambientLight{132, 138, 152, 255};
    bool fog = false;
    Color32 fogColor{190, 215, 235, 255};
    float fogStartDistance = 40.0f;
    float fogEndDistance = 300.0f;
    Color32 skyTopColor{62, 136, 222, 255};
    Color32 skyHorizonColor{198, 228, 250, 255};
    Color32 skyBottomColor{150, 170, 185, 255};

    static void describe(TypeBuilder<RenderSettings>& t) {
        t.field("ambientLight", &RenderSettings::ambientLight)
            .field("fog", &RenderSettings::fog)
            .field("fogColor", &RenderSettings::fogColor)
            .field("fogStartDistance", &RenderSettings::fogStartDistance, 0, 100000)
            .field("fogEndDistance", &RenderSettings::fogEndDistance, 0, 100000)
            .field("skyTopColor", &RenderSettings::skyTopColor)
            .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
            .field("skyBottomColor", &RenderSettings::skyBottomColor);
    }
};

}  // namespace engine
