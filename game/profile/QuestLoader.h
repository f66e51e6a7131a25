#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "game/profile/EntryRecords.h"

namespace game {

// An entry whose reward was collected: faded, its icon hidden, its tick shown.
void showCollected(engine::Object& entry);

// The reward of one entry of the level-reward list; its kind is the sprite of its "Icon".
class QuestIndex : public engine::Component {
  public:
    int amount = 0;

    static void describe(engine::TypeBuilder<QuestIndex>& t) {
        t.field("amount", &QuestIndex::amount, 0, maxPrice);
    }
};

// On "QuestMenu"/"Label": draws the progress bar and every entry when the menu first opens.
class QuestLoader : public engine::Component {
  public:
    void awake() override { onLoadQuests(); }
    void onLoadQuests();
};

}  // namespace game
