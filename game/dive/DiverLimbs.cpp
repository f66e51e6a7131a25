/*
 * Switches the diver's limbs between two states: held triggers that follow the model, and solid
 * bodies under physics. holdLimbs gathers the handles and releaseLimbs works from those lists
 * alone, so holding has to come first.
 */
#include "game/dive/DiverLimbs.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

void holdLimbs(engine::Object& model, const std::string& layer, LimbColliders& colliders,
               LimbBodies& bodies) {
    // Entries are appended, so a caller that starts over must empty both lists beforehand.
    for (engine::Collider* c : model.getComponentsInChildren<engine::Collider>(false)) {
        c->setTrigger(true);
        c->setLayer(layer);
        colliders.emplace_back(c);
    }
    for (engine::RigidBody* rb : model.getComponentsInChildren<engine::RigidBody>(false)) {
        rb->isKinematic = true;
        bodies.emplace_back(rb);
    }
}

void releaseLimbs(const LimbColliders& colliders, const LimbBodies& bodies,
                  const std::string& layer, glm::vec3 velocity) {
    for (auto& c : colliders) {
        if (!c) continue;
        c->setTrigger(false);
        c->setLayer(layer);
    }
    for (auto& rb : bodies) {
        if (!rb) continue;
        rb->isKinematic = false;
        rb->setVelocity(velocity);
    }
}

}  // namespace game
