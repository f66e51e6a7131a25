#pragma once

#include "engine/core/Component.h"

namespace game {

// The badge of the main menu's chest button, redrawn when woken, at every menu start, after each
// opening and when chests are added.
class ChestNote : public engine::Component {
  public:
    void awake() override { onUpdateNote(); }
    // Shows "Note" with the button's badge animation while a chest is held.
    void onUpdateNote();
};

class QuestNote : public engine::Component {
  public:
    // Shows "Note" while a reward of the player levels 1 to "Level" is not collected.
    void onUpdateNote();
};

}  // namespace game
