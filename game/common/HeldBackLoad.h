#pragma once

#include <memory>

#include "engine/core/SceneLoad.h"
#include "engine/routine/Routine.h"

namespace game {

// The waiting part of every scene load: looks at the load once per frame until it is done or has
// reached 90 %, then (in the latter case) waits for the end of the frame, then 0.5 s of game time
// or of real time, then lets the scene activate.
engine::Routine awaitHeldBackLoad(std::shared_ptr<engine::SceneLoad> load, bool realTime);

}  // namespace game
