/*
 * Redraws two menu badges from the profile: each call reads the current state afresh, shows or
 * hides "Note" and starts the matching animation if the button has an animator.
 */
#include "game/menu/RewardNotes.h"

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/MenuLookup.h"

namespace game {

DIVER_COMPONENT(ChestNote);
DIVER_COMPONENT(QuestNote);

void ChestNote::onUpdateNote() {
    engine::Object& note = need(object(), "Note");
    const bool held = Profile().chests() > 0;
    note.setActive(held);
    // Without a chest the animator is left as it is, unlike in QuestNote, which plays a state
    // either way.
    if (!held) return;
    // A press on the button switches its animator off; the badge needs it running.
    if (auto* anim = object().getComponent<engine::Animator>()) {
        anim->setEnabled(true);
        anim->play("ChestNote");
    }
}

void QuestNote::onUpdateNote() {
    const bool open = Profile().firstOpenReward() > 0;
    need(object(), "Note").setActive(open);
    if (auto* anim = object().getComponent<engine::Animator>()) {
        anim->setEnabled(true);
        anim->play(open ? "Quest" : "Default");
    }
}

}  // namespace game
