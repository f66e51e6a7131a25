/*
 * The routine holds its own shared pointer, so the load stays alive across the waits.
 */
#include "game/common/HeldBackLoad.h"

#include "engine/core/Engine.h"

namespace game {

engine::Routine awaitHeldBackLoad(std::shared_ptr<engine::SceneLoad> load, bool realTime) {
    while (!load->isDone()) {
        // Leaves the loop without isDone, because activation is only allowed at the very end.
        if (load->progress >= 0.9f) {
            co_await engine::endOfFrame();
            break;
        }
        co_await engine::nextFrame();
    }
    if (realTime)
        co_await engine::realSeconds(0.5);
    else
        co_await engine::gameSeconds(0.5);
    load->allowSceneActivation = true;
}

}  // namespace game
