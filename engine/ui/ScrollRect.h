#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A vertical scroll view: dragging moves `content` inside this object's rectangle (the viewport)
// by the finger's travel, held within bounds: content taller than the viewport cannot leave a gap
// at the top or bottom, shorter content stays at the top. No inertia. Switched off, it takes no
// drags, so a press on its rows clicks as if it were not there.
class ScrollRect : public Component {
  public:
    Handle<RectTransform> content;
    bool vertical = true;

    unsigned pointerEvents() const override { return PointerEvent::Drag; }
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;

    // Moves the content back within bounds.
    void clampContent();

    static void describe(TypeBuilder<ScrollRect>& t);

  private:
    glm::vec2 dragStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
};

}  // namespace engine
