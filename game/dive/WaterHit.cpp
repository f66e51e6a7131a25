/*
 * Calls onHitWater on the parent's FlipController in each update, and does nothing without such a
 * parent.
 */
#include "game/dive/WaterHit.h"

#include "engine/core/Object.h"
#include "game/dive/FlipController.h"

namespace game {

DIVER_COMPONENT(WaterHit);

void WaterHit::update() {
    if (engine::Object* parent = object().parent())
        if (auto* fc = parent->getComponent<FlipController>()) fc->onHitWater();
}

}  // namespace game
