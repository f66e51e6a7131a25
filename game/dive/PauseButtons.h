#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/common/PushButton.h"

namespace game {

// The pause menu's "Continue" and the "Cancel" buttons (pause menu and result screen).
class PauseButtons : public PushButton {
  public:
    // Loads sceneName behind the loading panel, the last wait in real time.
    engine::Routine onSwitchScene(std::string sceneName);

    static void describe(engine::TypeBuilder<PauseButtons>& t) { describeButton(t); }

  protected:
    void onAction() override;
};

}  // namespace game
