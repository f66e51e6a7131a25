#pragma once

#include "engine/core/Component.h"

namespace game {

// The consent screen's switch at the menu start. For now only its flag, which the launch raises.
class GDPRActivator : public engine::Component {
  public:
    // True: the consent screen shows when "Menu" starts. False at launch.
    static bool showGDPR;

    static void resetStatics() { showGDPR = false; }
};

}  // namespace game
