#pragma once

#include "engine/core/Component.h"

namespace game {

// The main menu's chest and level-reward badges: the least the menu start needs until the chest
// and level-reward panels bring theirs.
class ChestNote : public engine::Component {
  public:
    // Shows "Note" while a chest is held.
    void onUpdateNote();
};

class QuestNote : public engine::Component {
  public:
    // Shows "Note" while a reward of the player levels 1 to "Level" is not collected.
    void onUpdateNote();
};

}  // namespace game
