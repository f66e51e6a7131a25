#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoad.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Profile.h"

namespace game {

// The start-up scene: prepares the run once per launch and loads scenes behind a loading panel.
class SceneSwitch : public engine::Component {
  public:
    engine::Handle<engine::Object> loadingOBJ;

    // Launch set-up, on the scene's first frame.
    void start() override;

    // Loads sceneName with activation held back; activates it 0.5 s of game time after the load
    // reached 90 %.
    engine::Routine onSwitchScene(std::string sceneName);

    // The defaults of a first start, in the order they are written.
    static std::span<const FirstStartValue> firstStartDefaults();
    // The interface language from a two-letter system language code.
    static int languageIndex(const std::string& code);

    static void describe(engine::TypeBuilder<SceneSwitch>& t);
};

}  // namespace game
