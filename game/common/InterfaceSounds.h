#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// The interface click: "ButtonDown" with the clip click1, volume 0.7, lifetime 0.3 s.
void playClick(const engine::Handle<engine::Object>& audioOBJ, float pitch);
// The same at a pitch drawn uniformly from [low, high].
void playRandomClick(const engine::Handle<engine::Object>& audioOBJ, float low, float high);
// An on/off switch: the clip buttonDown at pitch 1.5 when it turns on, 1.0 when it turns off.
void playSwitchSound(const engine::Handle<engine::Object>& audioOBJ, bool on);
// A completed purchase: "Purchase" with the clip purchase, volume 0.7, lifetime 2 s.
void playPurchaseSound(const engine::Handle<engine::Object>& audioOBJ);
// The result panel's entrance sound: "ButtonDown" with the clip gift.
void playGiftSound(const engine::Handle<engine::Object>& audioOBJ);

}  // namespace game
