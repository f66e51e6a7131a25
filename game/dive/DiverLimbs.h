#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Collider;
class Object;
class RigidBody;
}  // namespace engine

namespace game {

using LimbColliders = std::vector<engine::Handle<engine::Collider>>;
using LimbBodies = std::vector<engine::Handle<engine::RigidBody>>;

// While diving the limbs ride on the body: every collider under the model becomes a trigger on
// layer and every rigid body is held kinematic. Both join the lists, for the ragdoll.
void holdLimbs(engine::Object& model, const std::string& layer, LimbColliders& colliders,
               LimbBodies& bodies);
// The ragdoll: the listed colliders turn solid on layer and the bodies fly free at velocity.
void releaseLimbs(const LimbColliders& colliders, const LimbBodies& bodies,
                  const std::string& layer, glm::vec3 velocity);

}  // namespace game
