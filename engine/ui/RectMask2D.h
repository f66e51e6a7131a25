#pragma once

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiComponent.h"

namespace engine {

// Clips everything below its object to its object's rectangle: the renderer cuts the drawing,
// and the pointer cannot hit the parts outside (a scroll view's rows scrolled out of sight).
class RectMask2D : public UiComponent {
  public:
    RectMask2D() : UiComponent(Role::Mask) {}
    static void describe(TypeBuilder<RectMask2D>&) {}
};

}  // namespace engine
