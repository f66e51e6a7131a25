#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

namespace engine {

// Something drawn in a UI tree. Drawn in hierarchy order, depth first, later on top; the pointer
// hits the topmost raycast target under it.
class Graphic : public UiComponent {
  public:
    Graphic() : UiComponent(Role::Graphic) {}

    Color32 color;
    // Whether the graphic receives the pointer; off, it is transparent to hits.
    bool raycastTarget = true;
};

}  // namespace engine
