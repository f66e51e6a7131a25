#pragma once

// What the obstacles of the levels share: the goal they write to, the flight-star award, the
// smash of a crate or duck, and their one-shot sounds.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/common/AudioController.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/rules/StarRule.h"

namespace game {

struct DiveRecord;

namespace obstacles {

// The active scene's goal component on the level's "VictoryMenu" object; nullptr when the link
// is empty or the object carries no goal of this scene.
LevelGoal* activeGoal(const engine::Handle<engine::Object>& victoryMenu);

// The dive record on the "VictoryMenu" object; nullptr when the link is empty.
DiveRecord* diveResult(const engine::Handle<engine::Object>& victoryMenu);

// Whether the active scene has a flight star of this kind.
bool hasFlightStar(StarKind kind);

// Awards the active scene's flight star of this kind, with its star bonus in the dive's tallies
// when the star is new. False when the scene has no such star.
bool awardFlightStar(const engine::Handle<engine::Object>& victoryMenu, StarKind kind);

// A crate or duck hit: its animator, mesh collider and mesh renderer go off, in that order,
// and the burst of its first child plays.
void smash(engine::Object& obstacle);

// Plays the particle system of an object, when it has one.
void playParticles(engine::Object* holder);

// A one-shot sound through the AudioController on audioOBJ; nothing when the link is empty.
void playSound(const engine::Handle<engine::Object>& audioOBJ, const std::string& name,
               engine::ClipRef AudioController::*clip, float pitch, float volume, float lifetime);

}  // namespace obstacles
}  // namespace game
