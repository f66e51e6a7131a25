/*
 * Small switches for the menu's lists and tiles: the scroll view and animator helpers do nothing
 * where the component is absent, and showBuyDialog keeps label, content and scrolling in step.
 */
#include "game/menu/MenuLookup.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/SceneLookup.h"

namespace game {

void setScrolling(engine::Object& scrollRect, bool on) {
    if (auto* scroll = scrollRect.getComponent<engine::ScrollRect>()) scroll->setEnabled(on);
}

void playState(engine::Object* obj, const char* state) {
    if (!obj) return;
    if (auto* anim = obj->getComponent<engine::Animator>()) anim->play(state);
}

void resetTile(engine::Object& tile) {
    auto* anim = tile.getComponent<engine::Animator>();
    if (anim) anim->setEnabled(false);
    // The scale goes back to 1 while the animator is off, before "Default" is played.
    tile.transform().setLocalScale(glm::vec3(1.0f));
    if (anim) {
        anim->setEnabled(true);
        anim->play("Default");
    }
}

void showBuyDialog(engine::Object& scrollRect, bool buying) {
    need(scrollRect, "BuyLabel").setActive(buying);
    need(scrollRect, "Content").setActive(!buying);
    setScrolling(scrollRect, !buying);
}

}  // namespace game
