#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneLoad.h"
#include "engine/routine/Routine.h"
#include "game/common/PushButton.h"
#include "game/menu/MenuButtons.h"

namespace game {

// The level panel's "Play" and "Cancel" (form P). Play loads the level of the tile tapped last
// behind the menu's loading panel; Cancel closes the panel.
class PlayButtons : public PushButton {
  public:
    engine::Handle<engine::Object> loadingOBJ;
    engine::Handle<MenuButtons> menuButtons;
    // The list's title icon while its first tile is open, and while it is locked.
    std::string gardenSprite;
    std::string gardenSprite2;

    // The scene of the tile tapped last; empty until a tile is tapped in this run.
    static std::optional<std::string> loadScene;
    // One text per star slot of the level tile tapped last, in the language of that moment;
    // empty until a tile is tapped in this run.
    static std::optional<std::vector<std::string>> stars;

    engine::Routine onLoadScene(std::string sceneName);

    static void resetStatics();
    static void describe(engine::TypeBuilder<PlayButtons>& t);

  protected:
    Form form() const override { return Form::P; }
    // Play takes no press while its image ignores the pointer (a locked level) or while a load
    // runs.
    bool pressGate() override;
    void onAction() override;

  private:
    bool loading_ = false;
};

}  // namespace game
