/*
 * Handlers that award a flight star through obstacles::awardFlightStar as soon as the obstacle is
 * touched, without waiting for the goal check. The crate and the duck are triggers that smash
 * their object, award and play a sound, in that order. The lantern, the ice cream and the wrecking
 * ball react to solid contact and share latchedAward, each passing its own flag. WreckingWoosh
 * only plays a sound.
 */
#include "game/levels/FlightObstacles.h"

#include "game/common/DiveRecord.h"
#include "game/levels/Obstacles.h"

namespace game {

DIVER_COMPONENT(CrateCollider);
DIVER_COMPONENT(DuckTrigger);
DIVER_COMPONENT(StreetCollider);
DIVER_COMPONENT(IceCreamCollider);
DIVER_COMPONENT(WreckingCollision);
DIVER_COMPONENT(WreckingWoosh);

namespace {

// The lantern, the ice cream and the wrecking ball: a latch set before anything else.
void latchedAward(bool& latch, const engine::Handle<engine::Object>& victoryMenu, StarKind kind) {
    // The latch is the caller's own field, passed by reference, and nothing here clears it. With
    // three contacts in a row, the first sets it and awards, and the other two return at this
    // line.
    if (latch) return;
    latch = true;
    obstacles::awardFlightStar(victoryMenu, kind);
}

}  // namespace

void CrateCollider::describe(engine::TypeBuilder<CrateCollider>& t) {
    t.optionalField("audioOBJ", &CrateCollider::audioOBJ)
        .field("victoryMenu", &CrateCollider::victoryMenu);
}

// Unlike the duck, the crate reads no dive result, so an earlier crash does not stop the award.
void CrateCollider::onTriggerEnter(engine::Component&) {
    obstacles::smash(object());
    obstacles::awardFlightStar(victoryMenu, StarKind::flightCrate);
    obstacles::playSound(audioOBJ, "Crate", &AudioController::blop, 1.0f, 0.3f, 2.0f);
}

void DuckTrigger::describe(engine::TypeBuilder<DuckTrigger>& t) {
    t.optionalField("audioOBJ", &DuckTrigger::audioOBJ)
        .field("victoryMenu", &DuckTrigger::victoryMenu);
}

void DuckTrigger::onTriggerEnter(engine::Component&) {
    const DiveRecord* result = obstacles::diveResult(victoryMenu);
    // A missing result counts as no crash. Both tests come before smash, so a refused touch leaves
    // the duck whole and silent, and a later touch is tested afresh.
    if (result && result->hitCollision) return;
    if (!obstacles::hasFlightStar(StarKind::flightDuck)) return;
    obstacles::smash(object());
    obstacles::awardFlightStar(victoryMenu, StarKind::flightDuck);
    obstacles::playSound(audioOBJ, "Duck", &AudioController::blop, 1.0f, 0.3f, 2.0f);
}

void StreetCollider::describe(engine::TypeBuilder<StreetCollider>& t) {
    t.field("victoryMenu", &StreetCollider::victoryMenu)
        .field("hitLatern", &StreetCollider::hitLatern);
}

void StreetCollider::onCollisionEnter(const engine::Collision&) {
    latchedAward(hitLatern, victoryMenu, StarKind::flightLantern);
}

void IceCreamCollider::describe(engine::TypeBuilder<IceCreamCollider>& t) {
    t.field("victoryMenu", &IceCreamCollider::victoryMenu)
        .field("hitIceCream", &IceCreamCollider::hitIceCream);
}

void IceCreamCollider::onCollisionEnter(const engine::Collision&) {
    latchedAward(hitIceCream, victoryMenu, StarKind::flightIceCream);
}

void WreckingCollision::describe(engine::TypeBuilder<WreckingCollision>& t) {
    t.field("gotHit", &WreckingCollision::gotHit)
        .field("victoryMenu", &WreckingCollision::victoryMenu);
}

void WreckingCollision::onCollisionEnter(const engine::Collision&) {
    latchedAward(gotHit, victoryMenu, StarKind::flightWreckingBall);
}

void WreckingWoosh::describe(engine::TypeBuilder<WreckingWoosh>& t) {
    t.optionalField("audioOBJ", &WreckingWoosh::audioOBJ)
        .method("onPlayWoosh", &WreckingWoosh::onPlayWoosh);
}

// Registered by name in describe, so renaming the method means changing that string and whatever
// calls it.
void WreckingWoosh::onPlayWoosh() {
    obstacles::playSound(audioOBJ, "Woosh", &AudioController::woosh1, 1.0f, 0.8f, 0.75f);
}

}  // namespace game
