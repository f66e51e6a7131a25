#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, placed in its parent's rectangle. The anchors are fractions of
// the parent's rectangle; the element's size is the anchors' span plus sizeDelta; its pivot
// (a fraction of its own size) sits at the pivot-weighted point between the anchors plus
// anchoredPosition. Local scale and rotation come from the object's Transform; its position is
// not used. An object without a RectTransform inside a UI tree passes its parent's placement on.
class RectTransform : public UiComponent {
  public:
    RectTransform() : UiComponent(Role::Layout) {}

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The rectangle in the element's own units, relative to its pivot.
    Rect rect() const { return placement().rect; }
    Placement placement() const { return placementOf(object()); }
    // The placement of the rectangle this one is anchored in.
    Placement parentPlacement() const;
    // Bottom left, top left, top right, bottom right, in canvas units.
    std::array<glm::vec2, 4> worldCorners() const { return placement().corners(); }
    bool contains(glm::vec2 canvasPoint) const { return placement().contains(canvasPoint); }
    // The centre of the rectangle in screen pixels (origin bottom left).
    glm::vec2 centreOnScreen() const;
    // The outermost canvas above (or on) this object; nullptr outside a UI tree.
    Canvas* canvas() const;

    // This element laid out in the given parent placement.
    Placement placeIn(const Placement& parent) const;
    // Any object's placement: a root canvas covers the screen, a RectTransform is placed in its
    // parent, anything else passes its parent's placement on. Outside a UI tree: an empty rect.
    static Placement placementOf(const Object& object);
    static Canvas* rootCanvasOf(const Object& object);

    static void describe(TypeBuilder<RectTransform>& t);
};

}  // namespace engine
