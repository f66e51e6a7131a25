#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// The interface click: "ButtonDown" with the clip click1, volume 0.7, lifetime 0.3 s.
void playClick(const engine::Handle<engine::Object>& audioOBJ, float pitch);
// The same at a pitch drawn uniformly from [low, high].
void playRandomClick(const engine::Handle<engine::Object>& audioOBJ, float low, float high);
// The result panel's entrance sound: "ButtonDown" with the clip gift.
void playGiftSound(const engine::Handle<engine::Object>& audioOBJ);

}  // namespace game
