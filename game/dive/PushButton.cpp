/*
 * Runs the press cycle that subclasses complete with onAction. MenuButtons::isHovering is the
 * latch shared between buttons, and holdsLatch_ remembers that this button took it.
 */
#include "game/dive/PushButton.h"

#include "game/dive/InterfaceSounds.h"
#include "game/menu/MenuButtons.h"

namespace game {

void PushButton::awake() {
    sizeOBJ = transform().localScale();
}

unsigned PushButton::pointerEvents() const {
    return engine::PointerEvent::Down | engine::PointerEvent::Up | engine::PointerEvent::Exit;
}

void PushButton::onPointerDown(const engine::PointerEvent&) {
    if (MenuButtons::isHovering) return;
    MenuButtons::isHovering = true;
    holdsLatch_ = true;
    transform().setLocalScale(transform().localScale() * 0.95f);
}

void PushButton::onPointerUp(const engine::PointerEvent&) {
    // Both are needed, since the shared latch can be cleared elsewhere while holdsLatch_ is still
    // set.
    const bool act = MenuButtons::isHovering && holdsLatch_;
    MenuButtons::isHovering = false;
    holdsLatch_ = false;
    // The latch is already free here, so the action does not run with it held.
    if (act) onAction();
    transform().setLocalScale(sizeOBJ);
}

void PushButton::onPointerExit(const engine::PointerEvent&) {
    MenuButtons::isHovering = false;
    holdsLatch_ = false;
    transform().setLocalScale(sizeOBJ);
}

void PushButton::playClick(float low, float high) {
    playRandomClick(audioOBJ, low, high);
}

}  // namespace game
