#pragma once

// A ring whose centre awards the level's star during the flight; its rim pops it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The centre, the rim's child "Ring".
class RingTrigger : public engine::Component {
  public:
    bool hitRing = false;
    engine::Handle<engine::Object> victoryMenu;

    static void describe(engine::TypeBuilder<RingTrigger>& t);
    void onTriggerEnter(engine::Component& other) override;
};

// The rim, with a mesh collider.
class RingCollider : public engine::Component {
  public:
    engine::Handle<engine::Object> particleOBJ;
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<RingCollider>& t);
    void onTriggerEnter(engine::Component& other) override;
};

}  // namespace game
