/*
 * Passes a click on a list entry up its parents to the first click handler; a disabled one there
 * swallows it, and handlers higher up get nothing.
 */
#include "game/profile/EntryRecords.h"

#include "engine/core/Object.h"

namespace game {

DIVER_COMPONENT(OutfitStats);
DIVER_COMPONENT(HatsStats);
DIVER_COMPONENT(TricksStats);
DIVER_COMPONENT(AppearanceIndex);
DIVER_COMPONENT(ListEntry);

void ListEntry::onPointerClick(const engine::PointerEvent&) {
    for (engine::Object* o = object().parent(); o; o = o->parent())
        if (auto* handler = o->getComponent<EntryClickHandler>()) {
            if (handler->isActiveAndEnabled()) handler->onEntryClick(object());
            return;
        }
}

}  // namespace game
