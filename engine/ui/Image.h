#pragma once

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over the element's rectangle, tinted by its colour. Without a sprite it
// draws a plain rectangle of its colour, which `plain` says is meant (panels, bars, overlays);
// `diver validate` reports a visible image that has neither.
class Image : public Graphic {
  public:
    std::string sprite;
    bool plain = false;
    // Share of the image drawn, 0 to 1, filling from the left (progress bars).
    float fillAmount = 1.0f;

    static void describe(TypeBuilder<Image>& t);
};

}  // namespace engine
