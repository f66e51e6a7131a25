#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The pool's second trigger, for a crashed body that falls on into the water: splashes, switches
// to the underwater sound and starts braking the limbs.
class CollisionSplash : public engine::Component {
  public:
    engine::Handle<engine::Object> victoryMenu;
    engine::Handle<engine::Object> particleOBJ;
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> poolSound;
    bool isWater = false;

    static void describe(engine::TypeBuilder<CollisionSplash>& t);

    void onTriggerEnter(engine::Component& otherCollider) override;
};

}  // namespace game
