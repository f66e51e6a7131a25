#pragma once

// A ring the body must pass cleanly: the centre sets the level's ring flag, the rim clears it
// and pops the ring.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The rim.
class Garden10Ring : public engine::Component {
  public:
    engine::Handle<engine::Object> victoryMenu;
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<Garden10Ring>& t);
    void onTriggerEnter(engine::Component& other) override;
};

// The centre; it reaches the goal through a rim's link, as the level's row says.
class Garden10Ring2 : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Garden10Ring2>& t);
    void onTriggerEnter(engine::Component& other) override;
};

}  // namespace game
