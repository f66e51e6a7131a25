#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// The character menu's back button shows its back face: a list is open.
bool characterMenuShowsBack(engine::Object& menu, const std::string& face);

}  // namespace game
