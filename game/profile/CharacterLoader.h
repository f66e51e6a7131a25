#pragma once

#include "engine/core/Component.h"

namespace game {

// Dresses the diver model from the saved look when the scene starts. The dive reads nothing it
// sets; the dressing itself comes with the character look.
class CharacterLoader : public engine::Component {};

}  // namespace game
