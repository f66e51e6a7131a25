#pragma once

namespace engine {
class Object;
class PoseRig;
}  // namespace engine

namespace game {

// Moves v toward target by rate (clamped to 0..1) of the way: the easing of every pose weight
// and spin speed of the dive.
float ease(float v, float target, float rate);

// The pose rig on o; null for a missing object or one without a rig.
engine::PoseRig* rigOf(engine::Object* o);
// Eases o's rig weight toward target; nothing for a missing object or rig.
void easeRig(engine::Object* o, float target, float rate);
// o's rig weight, 0 without one.
float rigWeight(engine::Object* o);

}  // namespace game
