#pragma once

#include "game/dive/PushButton.h"

namespace game {

// The main menu's push buttons; the class also owns the press latch every push button shares.
class MenuButtons : public PushButton {
  public:
    // True while a press is in progress anywhere; never stored, kept across scene loads.
    static bool isHovering;

    static void resetStatics() { isHovering = false; }
    static void describe(engine::TypeBuilder<MenuButtons>& t) { PushButton::describeButton(t); }

  protected:
    void onAction() override {}
};

}  // namespace game
