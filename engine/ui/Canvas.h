#pragma once

#include <glm/glm.hpp>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// Root of a UI tree, laid out in canvas units over the whole screen. The reference resolution is
// scaled to the screen by a blend of the width and height ratios (taken in log space, so 0.5
// weighs a screen twice as tall the same as one twice as wide): matchWidthOrHeight 0 keeps the
// reference width, 1 the reference height. Only the outermost canvas of a tree counts; a canvas
// inside another is laid out like any element. Higher sortOrder draws on top.
class Canvas : public UiComponent {
  public:
    Canvas() : UiComponent(Role::Canvas) {}

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Screen pixels per canvas unit, for the engine's current screen size or the given one.
    float scaleFactor() const;
    float scaleFactorFor(glm::vec2 screen) const;
    // The placement of the canvas on a screen of that size.
    Placement placementFor(glm::vec2 screen) const;
    // The canvas in canvas units: the screen size divided by the scale factor.
    glm::vec2 size() const;
    glm::vec2 screenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
    glm::vec2 canvasToScreen(glm::vec2 point) const { return point * scaleFactor(); }
    // The canvas root covers the screen: pivot at its centre.
    Placement placement() const;

    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace engine
