#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The map list's content. For now only what the menu start reads: the face the map menu's back
// button shows while a level list is open.
class MapsButton : public engine::Component {
  public:
    std::string backSprite;

    static void describe(engine::TypeBuilder<MapsButton>& t);
};

}  // namespace game
