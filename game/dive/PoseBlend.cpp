/*
 * Small easing helpers for pose weights that tolerate missing objects and rigs.
 */
#include "game/dive/PoseBlend.h"

#include <algorithm>

#include "engine/anim/PoseRig.h"
#include "engine/core/Object.h"

namespace game {

float ease(float v, float target, float rate) {
    // From 0.2 towards 1 at rate 0.25 this gives 0.4. The clamp keeps a large rate from
    // overshooting the target.
    return v + (target - v) * std::clamp(rate, 0.0f, 1.0f);
}

engine::PoseRig* rigOf(engine::Object* o) {
    return o ? o->getComponent<engine::PoseRig>() : nullptr;
}

void easeRig(engine::Object* o, float target, float rate) {
    if (engine::PoseRig* r = rigOf(o)) r->setWeight(ease(r->weight(), target, rate));
}

float rigWeight(engine::Object* o) {
    engine::PoseRig* r = rigOf(o);
    return r ? r->weight() : 0.0f;
}

}  // namespace game
