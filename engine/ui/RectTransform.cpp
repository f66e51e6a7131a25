/*
 * Computes where UI elements sit by walking up to the outermost canvas and then placing each level
 * inside the one above it. placeIn does the arithmetic for a single level, and the other queries
 * reach it through placeDown. Placements are not stored here, so each query costs a walk up the
 * whole parent chain.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

DIVER_COMPONENT(RectTransform);

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin, 0, 1)
        .field("anchorMax", &RectTransform::anchorMax, 0, 1)
        .field("pivot", &RectTransform::pivot, -100, 100)
        .field("anchoredPosition", &RectTransform::anchoredPosition, -100000, 100000)
        .field("sizeDelta", &RectTransform::sizeDelta, -100000, 100000);
}

namespace {

const Object* rootCanvasObject(const Object& object) {
    const Object* root = nullptr;
    // The walk goes on past the first canvas found, so a canvas nested in another is never the
    // root.
    for (const Object* o = &object; o; o = o->parent())
        if (o->getComponent<Canvas>()) root = o;
    return root;
}

// The root must be the object itself or one of its ancestors and must hold a Canvas; otherwise the
// recursion runs off the top of the tree.
Placement placeDown(const Object& object, const Object& root) {
    if (&object == &root) return root.getComponent<Canvas>()->placement();
    Placement parent = placeDown(*object.parent(), root);
    if (auto* rt = object.getComponent<RectTransform>()) return rt->placeIn(parent);
    return parent;
}

}  // namespace

Placement RectTransform::placeIn(const Placement& parent) const {
    const Rect& p = parent.rect;
    // In a parent 800 wide with min 0, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give a width
    // of 780 and an anchor at 400; the element's own rectangle then starts at -390.
    const glm::vec2 size = p.size * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 anchor = p.min + p.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 position = anchor + anchoredPosition;
    // parent * translate * rotate * scale, with the usual unturned, unscaled element cheap.
    const Transform& tf = transform();
    Placement out{parent.toCanvas, Rect{-pivot * size, size}};
    out.toCanvas[3] = parent.toCanvas * glm::vec4(position, 0.0f, 1.0f);
    const glm::quat& q = tf.localRotation();
    const glm::vec3& s = tf.localScale();
    if (q != glm::quat(1.0f, 0.0f, 0.0f, 0.0f) || s != glm::vec3(1.0f)) {
        glm::mat4 turn = glm::mat4_cast(q);
        turn[0] *= s.x;
        turn[1] *= s.y;
        turn[2] *= s.z;
        // The turn matrix has no translation, so multiplying it on the right leaves column 3 as
        // set above: the element turns and scales about its pivot, which stays in place.
        out.toCanvas *= turn;
    }
    return out;
}

Placement RectTransform::placementOf(const Object& object) {
    const Object* root = rootCanvasObject(object);
    if (!root) return Placement{};
    return placeDown(object, *root);
}

Placement RectTransform::parentPlacement() const {
    const Object* root = rootCanvasObject(object());
    if (!root || root == &object()) return Placement{};
    return placeDown(*object().parent(), *root);
}

Canvas* RectTransform::rootCanvasOf(const Object& object) {
    const Object* root = rootCanvasObject(object);
    return root ? root->getComponent<Canvas>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return rootCanvasOf(object());
}

glm::vec2 RectTransform::centreOnScreen() const {
    const Placement p = placement();
    const glm::vec2 centre = p.toCanvasPoint(p.rect.centre());
    const Canvas* c = canvas();
    return c ? c->canvasToScreen(centre) : centre;
}

}  // namespace engine
