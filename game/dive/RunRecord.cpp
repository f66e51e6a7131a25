/*
 * Reports the dive's outcome from the VictoryMenu of the active scene. Both queries go through
 * resultOf, which keeps the menu it found for later calls.
 */
#include "game/dive/RunRecord.h"

#include "engine/core/Engine.h"
#include "game/dive/VictoryMenu.h"

namespace game {

namespace {
// The runner asks every frame; the search runs again only when the scene's structure changed.
VictoryMenu* resultOf(engine::Engine& engine) {
    static engine::Handle<VictoryMenu> cached;
    static uint64_t cachedVersion = 0;
    // The kept menu counts only while its handle is set and the structure version is the one at
    // which it was found.
    if (cached && cachedVersion == engine.structureVersion()) return cached.get();
    cached.reset();
    for (auto& root : engine.activeScene().roots())
        if (auto* vm = root->getComponentInChildren<VictoryMenu>(true)) {
            cached = vm;
            cachedVersion = engine.structureVersion();
            return vm;
        }
    // The handle is still empty here, so the next call searches again.
    return nullptr;
}
}  // namespace

std::optional<nlohmann::json> RunRecord::diveRecord(engine::Engine& engine) {
    const VictoryMenu* vm = resultOf(engine);
    if (!vm) return std::nullopt;
    nlohmann::json j;
    j["score"] = vm->score;
    j["entry"] = vm->entry;
    j["rotationCount"] = vm->rotationCount;
    j["hitCollision"] = vm->hitCollision;
    // Without an active flip the name is an empty string, so the record keeps the same keys.
    j["activeFlip"] = vm->activeFlip ? vm->activeFlip->name() : std::string();
    j["coins"] = vm->coins;
    j["level"] = vm->level;
    return j;
}

bool RunRecord::resultFinished(engine::Engine& engine) {
    const VictoryMenu* vm = resultOf(engine);
    return vm && vm->hasFinished();
}

}  // namespace game
