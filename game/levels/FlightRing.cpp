/*
 * The centre (RingTrigger) and the rim (RingCollider) of a ring work against each other. Passing
 * the centre latches hitRing, switches off the ring's colliders and awards the star; touching the
 * rim hides the ring, clears the latch and plays the pop.
 */
#include "game/levels/FlightRing.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/common/DiveRecord.h"
#include "game/common/MapWords.h"
#include "game/levels/ObstacleTable.h"
#include "game/levels/Obstacles.h"

namespace game {

DIVER_COMPONENT(RingTrigger);
DIVER_COMPONENT(RingCollider);

void RingTrigger::describe(engine::TypeBuilder<RingTrigger>& t) {
    t.field("hitRing", &RingTrigger::hitRing).field("victoryMenu", &RingTrigger::victoryMenu);
}

void RingTrigger::onTriggerEnter(engine::Component&) {
    if (!obstacles::hasFlightStar(StarKind::flightRing)) return;
    const DiveRecord* result = obstacles::diveResult(victoryMenu);
    if (result && result->hitCollision) return;
    // Tested after the star and crash checks and set only once they pass, so a refused pass leaves
    // the ring armed.
    if (hitRing) return;
    hitRing = true;
    // With the rim's mesh collider off, leaving through the ring no longer meets that collider
    // after the star is won.
    if (engine::Object* rim = object().parent())
        if (auto* mesh = rim->getComponent<engine::MeshCollider>()) mesh->setEnabled(false);
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    obstacles::awardFlightStar(victoryMenu, StarKind::flightRing);
}

void RingCollider::describe(engine::TypeBuilder<RingCollider>& t) {
    t.field("particleOBJ", &RingCollider::particleOBJ)
        .optionalField("audioOBJ", &RingCollider::audioOBJ);
}

void RingCollider::onTriggerEnter(engine::Component&) {
    if (particleOBJ) {
        if (auto offset = ObstacleTable::instance().ringPop(activeScene())) {
            const glm::vec3 rim = transform().position();
            // Height starts from the particle object, x and z from the rim. A rim at (2, 30, 5),
            // particles at height 28 and an offset of (0, 1, 0) give (2, 29, 5). Without an offset
            // for the scene the particles stay where they are.
            const float y = particleOBJ->transform().position().y;
            particleOBJ->transform().setPosition(
                {rim.x + offset->x, y + offset->y, rim.z + offset->z});
        }
    }
    object().setActive(false);
    if (engine::Object* centre = object().find("Ring"))
        if (auto* trigger = centre->getComponent<RingTrigger>()) trigger->hitRing = false;
    obstacles::playParticles(particleOBJ.get());
    obstacles::playSound(audioOBJ, "Duck", &AudioController::blop, 1.0f, 0.3f, 2.0f);
}

}  // namespace game
