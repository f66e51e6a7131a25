/*
 * Declares Image's data fields, including the color and raycastTarget inherited from Graphic, and
 * bounds fillAmount to 0 to 1.
 */
#include "engine/ui/Image.h"

namespace engine {

DIVER_COMPONENT(Image);

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("plain", &Image::plain)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("fillAmount", &Image::fillAmount, 0, 1);
}

}  // namespace engine
