#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/common/PushButton.h"

namespace game {

// Reloads the active level behind the loading panel.
class RestartButton : public PushButton {
  public:
    // Loads sceneName; the last 0.5 s wait is in real time, so it works while the game is paused.
    engine::Routine onSwitchScene(std::string sceneName);

    static void describe(engine::TypeBuilder<RestartButton>& t) { describeButton(t); }

  protected:
    void onAction() override;
};

// Shows the loading panel, then loads the scene with activation held back and lets it activate
// 0.5 s of real time after the load reached 90 %. A routine takes its parameters by value or as
// handles: a reference would dangle once the caller's object or temporary is gone.
engine::Routine leaveLevel(engine::Handle<engine::Object> loading, std::string sceneName);

}  // namespace game
