#pragma once

#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace game {

// Switches the scroll view on a "ScrollRect" object on or off.
void setScrolling(engine::Object& scrollRect, bool on);
// A list's two states: browsing ("Content" shown) or buying ("BuyLabel" shown).
void showBuyDialog(engine::Object& scrollRect, bool buying);
// Plays a state on the object's animator, when it has one.
void playState(engine::Object* obj, const char* state);
// A list tile's press animation starts afresh.
void resetTile(engine::Object& tile);

}  // namespace game
