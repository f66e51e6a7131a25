/*
 * Carries one press from pointer down to release or leave, and lets a single button hold it at a
 * time. The down handler takes the static latch and notes this in holdsLatch_; the up and exit
 * handlers free the latch only through that flag. A button whose press was refused therefore
 * cannot end another button's press.
 */
#include "game/common/PushButton.h"

#include "game/common/InterfaceSounds.h"

namespace game {

bool PushButton::isHovering = false;

void PushButton::awake() {
    sizeOBJ = target().transform().localScale();
}

unsigned PushButton::pointerEvents() const {
    return engine::PointerEvent::Down | engine::PointerEvent::Up | engine::PointerEvent::Exit;
}

void PushButton::restoreScale() {
    target().transform().setLocalScale(sizeOBJ);
}

void PushButton::onPointerDown(const engine::PointerEvent&) {
    if (isHovering || !pressGate()) return;
    isHovering = true;
    holdsLatch_ = true;
    engine::Transform& t = target().transform();
    if (form() == Form::P) sizeOBJ = t.localScale();
    t.setLocalScale(t.localScale() * 0.95f);
    onPressTaken();
}

void PushButton::onPointerUp(const engine::PointerEvent&) {
    const bool held = holdsLatch_;
    // Other code can clear the shared latch during a press; the release then skips the action but
    // still ends the press and restores the scale.
    const bool act = held && isHovering;
    if (held) {
        isHovering = false;
        holdsLatch_ = false;
        onPressEnded();
    }
    if (act) onAction();
    if (form() == Form::C || held) restoreScale();
}

void PushButton::onPointerExit(const engine::PointerEvent&) {
    const bool held = holdsLatch_;
    if (held) {
        isHovering = false;
        holdsLatch_ = false;
        onPressEnded();
    }
    if (form() == Form::C || held) restoreScale();
}

void PushButton::playClick(float low, float high) {
    playRandomClick(audioOBJ, low, high);
}

}  // namespace game
