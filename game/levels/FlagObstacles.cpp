/*
 * Contact handlers that turn what the diver touches into entries on the level's goal, which
 * LevelGoal::onCalcVictory reads when the dive is judged. The six flag setters share one handler
 * and differ only in the name they look up in the obstacle table. The barrel bypasses that table,
 * while a cone adds to a counter and so needs a latch that the flags do without.
 */
#include "game/levels/FlagObstacles.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "game/common/MapWords.h"
#include "game/levels/ObstacleTable.h"
#include "game/levels/Obstacles.h"

namespace game {

DIVER_COMPONENT(DonutTrigger);
DIVER_COMPONENT(PipeTrigger);
DIVER_COMPONENT(TrashTrigger);
DIVER_COMPONENT(TrashCollider);
DIVER_COMPONENT(BasketCollider);
DIVER_COMPONENT(TireTrigger);
DIVER_COMPONENT(BarellTrigger);
DIVER_COMPONENT(ConeCollision);

void FlagSetter::onTriggerEnter(engine::Component&) {
    const std::string& parent = object().parent() ? object().parent()->name() : std::string();
    const auto flag = ObstacleTable::instance().flagOf(setterName(), activeScene(), parent);
    if (!flag) return;
    if (LevelGoal* goal = obstacles::activeGoal(victoryMenu)) (*goal)[*flag] = true;
}

void BarellTrigger::describe(engine::TypeBuilder<BarellTrigger>& t) {
    t.field("victoryMenu", &BarellTrigger::victoryMenu);
}

// Nothing happens where the menu carries no "Western17" goal; a repeated entry merely writes true
// again.
void BarellTrigger::onTriggerEnter(engine::Component&) {
    if (!victoryMenu) return;
    if (LevelGoal* goal = LevelGoal::find(*victoryMenu, "Western17")) goal->inBarell = true;
}

void ConeCollision::describe(engine::TypeBuilder<ConeCollision>& t) {
    t.field("gotHit", &ConeCollision::gotHit)
        .field("victoryMenu", &ConeCollision::victoryMenu)
        .optionalField("audioOBJ", &ConeCollision::audioOBJ);
}

void ConeCollision::onCollisionEnter(const engine::Collision& collision) {
    // This test precedes the latch, so touching a "Collision" object does not use up the cone. A
    // contact without another collider still counts.
    if (collision.other && collision.other->object().compareTag("Collision")) return;
    const ConeRow* row = ObstacleTable::instance().cone(activeScene());
    if (!row) return;
    if (gotHit) return;
    gotHit = true;
    // Without a goal the cone still latches and sounds.
    if (LevelGoal* goal = obstacles::activeGoal(victoryMenu)) ++goal->coneCounter;
    engine::Random& random = engine().random();
    const int n = random.range(0, 10);
    const float pitch = random.range(row->pitchMin, row->pitchMax);
    obstacles::playSound(audioOBJ, "Cone" + std::to_string(n),
                         row->clip == "cone" ? &AudioController::cone : &AudioController::blop,
                         pitch, row->volume, 1.0f);
}

}  // namespace game
