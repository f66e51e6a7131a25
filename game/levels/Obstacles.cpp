#include "game/levels/Obstacles.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/DiveRecord.h"
#include "game/common/MapWords.h"

namespace game::obstacles {

LevelGoal* activeGoal(const engine::Handle<engine::Object>& victoryMenu) {
    if (!victoryMenu) return nullptr;
    return LevelGoal::find(*victoryMenu, activeScene());
}

DiveRecord* diveResult(const engine::Handle<engine::Object>& victoryMenu) {
    return victoryMenu ? victoryMenu->getComponent<DiveRecord>() : nullptr;
}

bool hasFlightStar(StarKind kind) {
    const GoalRow* row = LevelGoal::table().find(activeScene());
    if (!row) return false;
    for (const FlightStar& star : row->flightStars())
        if (star.kind == kind) return true;
    return false;
}

bool awardFlightStar(const engine::Handle<engine::Object>& victoryMenu, StarKind kind) {
    LevelGoal* goal = activeGoal(victoryMenu);
    if (!goal) return false;
    const GoalRow& row = goal->row();
    for (const FlightStar& star : row.flightStars()) {
        if (star.kind != kind) continue;
        const bool earnedBefore = goal->awardStar(row.starKey(star.slot), star.slot, row.map);
        if (!earnedBefore) {
            if (DiveRecord* result = diveResult(victoryMenu)) {
                const int bonus = LevelGoal::starBonus();
                result->coins = engine::saturatingAdd(result->coins, bonus);
                result->level = engine::saturatingAdd(result->level, bonus);
            }
        }
        return true;
    }
    return false;
}

void smash(engine::Object& obstacle) {
    if (auto* a = obstacle.getComponent<engine::Animator>()) a->setEnabled(false);
    if (auto* c = obstacle.getComponent<engine::MeshCollider>()) c->setEnabled(false);
    if (auto* r = obstacle.getComponent<engine::MeshRenderer>()) r->setEnabled(false);
    // Only components were disabled above, not the object, and the burst belongs to its first
    // child.
    playParticles(obstacle.child(0));
}

void playParticles(engine::Object* holder) {
    if (!holder) return;
    if (auto* p = holder->getComponent<engine::ParticleSystem>()) p->play();
}

void playSound(const engine::Handle<engine::Object>& audioOBJ, const std::string& name,
               engine::ClipRef AudioController::*clip, float pitch, float volume, float lifetime) {
    if (!audioOBJ) return;
    if (auto* sounds = audioOBJ->getComponent<AudioController>())
        sounds->playAudio(name, sounds->*clip, pitch, volume, lifetime);
}

}  // namespace game::obstacles
