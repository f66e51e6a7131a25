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

// The level-reward badge on the main menu's "QuestButton": redrawn when the button wakes, at every
// menu start and level gain, and after every collected reward.
class QuestNote : public engine::Component {
  public:
    void awake() override { onUpdateNote(); }
    // Shows "Note" and plays "Quest" while a reached level's reward is not collected; otherwise
    // hides it and plays "Default". The button's animation is switched on either way.
    void onUpdateNote();
};

}  // namespace game
