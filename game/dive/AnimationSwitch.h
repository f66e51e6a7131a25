#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// Bound to an event of the start-up scene's opening animation: loads "Menu".
class AnimationSwitch : public engine::Component {
  public:
    // The object carrying the SceneSwitch to use.
    engine::Handle<engine::Object> menuSwitch;

    void onSwitch();

    static void describe(engine::TypeBuilder<AnimationSwitch>& t);
};

}  // namespace game
