/*
 * Scrolls content by dragging. onBeginDrag records where the finger and the content started,
 * onDrag places the content from those two values, and clampContent then pulls it back within the
 * viewport.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

DIVER_COMPONENT(ScrollRect);

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content).field("vertical", &ScrollRect::vertical);
}

namespace {

// Lowest and highest y of a placement's corners, in canvas units.
glm::vec2 verticalSpan(const Placement& p) {
    const auto c = p.corners();
    float lo = c[0].y, hi = c[0].y;
    for (const glm::vec2& v : c) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
    return {lo, hi};
}

}  // namespace

void ScrollRect::onBeginDrag(const PointerEvent& event) {
    dragStart_ = event.position;
    if (RectTransform* c = content.get()) contentStart_ = c->anchoredPosition;
}

void ScrollRect::onDrag(const PointerEvent& event) {
    RectTransform* c = content.get();
    if (!c || !vertical) return;
    // The finger's travel in the units that the content's anchored position is measured in.
    const Placement parent = c->parentPlacement();
    glm::vec2 from, to;
    if (!parent.toLocal(dragStart_, from) || !parent.toLocal(event.position, to)) return;
    // Measured from the drag's start, not the last event, so after pulling past a bound the finger
    // must come back that far before the content moves again.
    c->anchoredPosition.y = contentStart_.y + (to.y - from.y);
    clampContent();
}

void ScrollRect::clampContent() {
    RectTransform* c = content.get();
    const RectTransform* view = object().getComponent<RectTransform>();
    if (!c || !view) return;
    const glm::vec2 v = verticalSpan(view->placement());
    const glm::vec2 s = verticalSpan(c->placement());
    float shift = 0.0f;
    // With a viewport from 0 to 100, content from -150 to 50 shifts up 50, and content from 20 to
    // 220 shifts down 20.
    if (s.y - s.x <= v.y - v.x || s.y < v.y) {
        shift = v.y - s.y;  // top edges meet
    } else if (s.x > v.x) {
        shift = v.x - s.x;  // bottom edges meet
    }
    if (shift == 0.0f) return;
    // The shift is in canvas units. Subtracting two mapped points drops the parent's offset and
    // keeps its scale: at scale 2, 50 becomes 25.
    const Placement parent = c->parentPlacement();
    glm::vec2 a, b;
    if (!parent.toLocal({0.0f, 0.0f}, a) || !parent.toLocal({0.0f, shift}, b)) return;
    c->anchoredPosition.y += b.y - a.y;
}

}  // namespace engine
