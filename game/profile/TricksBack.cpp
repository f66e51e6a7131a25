/*
 * Polls the back key each frame and passes the closing to ButtonManager; a press that already
 * holds MenuButtons::isHovering makes it wait.
 */
#include "game/profile/TricksBack.h"

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/SceneLookup.h"
#include "game/dive/ButtonManager.h"
#include "game/menu/MenuButtons.h"

namespace game {

DIVER_COMPONENT(TricksBack);

void TricksBack::update() {
    if (!engine::input().backKeyDown() || MenuButtons::isHovering) return;
    need<ButtonManager>(object(), "BackButton").onCloseTricks();
}

}  // namespace game
