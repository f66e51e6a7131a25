#include "game/levels/RingChallenge.h"

#include "game/common/MapWords.h"
#include "game/levels/ObstacleTable.h"
#include "game/levels/Obstacles.h"

namespace game {

DIVER_COMPONENT(Garden10Ring);
DIVER_COMPONENT(Garden10Ring2);

namespace {

const std::string& parentName(const engine::Object& o) {
    static const std::string none;
    return o.parent() ? o.parent()->name() : none;
}

// The flag of one ring: throughRing, or in a two-ring level the one its parent's name picks.
bool* ringFlag(LevelGoal& goal, const RingChallengeRow& row, const std::string& parent) {
    if (!row.twoRings) return &goal.throughRing;
    if (parent == "Ring") return &goal.throughRing1;
    if (parent == "Ring (1)") return &goal.throughRing2;
    return nullptr;
}

}  // namespace

void Garden10Ring::describe(engine::TypeBuilder<Garden10Ring>& t) {
    t.field("victoryMenu", &Garden10Ring::victoryMenu)
        .optionalField("audioOBJ", &Garden10Ring::audioOBJ);
}

void Garden10Ring::onTriggerEnter(engine::Component&) {
    // Clearing the flag needs a row, a goal and a known parent name; the pop effects below run
    // without them.
    if (const RingChallengeRow* row = ObstacleTable::instance().ringChallenge(activeScene()))
        if (LevelGoal* goal = obstacles::activeGoal(victoryMenu))
            if (bool* flag = ringFlag(*goal, *row, parentName(object()))) *flag = false;
    engine::Object* parent = object().parent();
    if (parent) obstacles::playParticles(parent->find("Particles"));
    // The parent is searched first, then the rim itself.
    engine::Object* hidden = parent ? parent->find("Collider") : nullptr;
    if (!hidden) hidden = object().find("Collider");
    if (hidden) hidden->setActive(false);
    obstacles::playSound(audioOBJ, "Duck", &AudioController::blop, 1.0f, 0.3f, 2.0f);
    object().setActive(false);
}

void Garden10Ring2::describe(engine::TypeBuilder<Garden10Ring2>&) {}

void Garden10Ring2::onTriggerEnter(engine::Component&) {
    const RingChallengeRow* row = ObstacleTable::instance().ringChallenge(activeScene());
    engine::Object* parent = object().parent();
    if (!row || !parent) return;
    const std::string& name = parent->name();
    CentreLink link = row->link;
    if (row->twoRings) {
        // Other names must leave here, because the choice below would treat them as "Ring (1)".
        if (name != "Ring" && name != "Ring (1)") return;
        link = name == "Ring" ? row->ring : row->ring1;
    }
    // With childRing, the rim sits on the object "Ring" found under the parent; otherwise it sits
    // on the parent itself.
    engine::Object* holder = link == CentreLink::parent ? parent : parent->find("Ring");
    const Garden10Ring* rim = holder ? holder->getComponent<Garden10Ring>() : nullptr;
    if (!rim) return;
    if (LevelGoal* goal = obstacles::activeGoal(rim->victoryMenu))
        if (bool* flag = ringFlag(*goal, *row, name)) *flag = true;
}

}  // namespace game
