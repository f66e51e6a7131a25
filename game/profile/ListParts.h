#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "game/menu/Language.h"
#include "game/menu/MenuLookup.h"

namespace game {

class StatsLoader;
class FlipController;

// The colours a list draws its entries with: ownership reads back from them.
inline constexpr engine::Color32 opaqueWhite{255, 255, 255, 255};
inline constexpr engine::Color32 fadedWhite{255, 255, 255, 100};

// An entry reads as owned while its image is opaque white.
bool entryLooksOwned(const engine::Object& entry);
void setImageColor(engine::Object* o, engine::Color32 c);
void setImageSprite(engine::Object& o, const std::string& sprite);
const std::string& imageSprite(const engine::Object& o);
// The position of an entry among its siblings.
int entryPosition(const engine::Object& entry);

// A price or amount shown as text, read back: only a whole decimal number counts.
std::optional<int> parseMoney(std::string_view text);

// The scene's balance keeper: the one on the canvas above the object.
StatsLoader& statsLoaderOf(engine::Object& from);
// In a level, the dive control of the canvas that holds the tricks menu; in "Menu", none.
FlipController* levelFlipController(engine::Object& from);

}  // namespace game
