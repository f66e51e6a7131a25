/*
 * Restarts the active scene and supplies leaveLevel, the routine that PauseButtons also uses to
 * leave a level.
 */
#include "game/dive/RestartButton.h"

#include "engine/core/Engine.h"
#include "game/common/HeldBackLoad.h"
#include "game/common/SceneLookup.h"
#include "game/services/ADLoader.h"

namespace game {

DIVER_COMPONENT(RestartButton);

engine::Routine leaveLevel(engine::Handle<engine::Object> loading, std::string sceneName) {
    if (engine::Object* panel = loading.get()) panel->setActive(true);
    auto load = engine::Engine::current().loadSceneAsync(sceneName);
    // Set before the first wait, so the scene cannot switch while the panel has only just
    // appeared.
    load->allowSceneActivation = false;
    co_await awaitHeldBackLoad(load, true);
}

void RestartButton::onAction() {
    ADLoader::onCountInterstitial();
    startRoutine(onSwitchScene(engine().activeSceneName()));
    playClick(0.8f, 1.1f);
}

engine::Routine RestartButton::onSwitchScene(std::string sceneName) {
    engine::Object& parent = needParent(object());
    // Directly under "Canvas" the panel is a sibling; otherwise the search starts three levels
    // above the button.
    engine::Object& holder = parent.name() == "Canvas" ? parent : needParent(needParent(parent));
    return leaveLevel(&need(holder, "Loading"), std::move(sceneName));
}

}  // namespace game
