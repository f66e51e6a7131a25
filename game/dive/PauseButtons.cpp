/*
 * Tells its two buttons apart by the object's name alone; under another name a release does
 * nothing. "Continue" closes the pause, "Cancel" counts towards an interstitial and leaves for
 * "Menu".
 */
#include "game/dive/PauseButtons.h"

#include "game/common/SceneLookup.h"
#include "game/dive/ButtonManager.h"
#include "game/dive/RestartButton.h"
#include "game/services/ADLoader.h"

namespace game {

DIVER_COMPONENT(PauseButtons);

void PauseButtons::onAction() {
    const std::string& name = object().name();
    if (name == "Continue") {
        need<ButtonManager>(needParent(needParent(object())), "CloseButton").onClosePause();
    } else if (name == "Cancel") {
        ADLoader::onCountInterstitial();
        startRoutine(onSwitchScene("Menu"));
        playClick(0.5f, 0.7f);
    }
}

engine::Routine PauseButtons::onSwitchScene(std::string sceneName) {
    // The panel is looked up from three levels above the button, so moving the button in the
    // hierarchy breaks the lookup.
    engine::Object& holder = needParent(needParent(needParent(object())));
    return leaveLevel(&need(holder, "Loading"), std::move(sceneName));
}

}  // namespace game
