/*
 * Polls the back key each frame and forwards it to the ButtonManager on "CloseButton", so the key
 * and the visible button close the menu alike.
 */
#include "game/dive/PauseBack.h"

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/SceneLookup.h"
#include "game/dive/ButtonManager.h"
#include "game/menu/MenuButtons.h"

namespace game {

DIVER_COMPONENT(PauseBack);

void PauseBack::update() {
    if (!engine::input().backKeyDown() || MenuButtons::isHovering) return;
    need<ButtonManager>(object(), "CloseButton").onClosePause();
}

}  // namespace game
