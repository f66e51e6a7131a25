#pragma once

namespace engine {
class Object;
}  // namespace engine

namespace game {

struct TrickRule;

// The diver as the saved profile has made him: the trick he wears and the stats he jumps with.

// The worn trick's rig among the rigs after "Zielen"; a stored trick out of range wears the first.
engine::Object* wornTrickRig(engine::Object& rigs);

struct DiveStats {
    float jumpForce = 0.0f;
    float maxRotation = 0.0f;
    float saltoWeightSpeed = 0.0f;
};
// The stat levels' values from the dive tables; a trick's spin divisor slows its top spin.
DiveStats storedDiveStats(const TrickRule* rule);

}  // namespace game
