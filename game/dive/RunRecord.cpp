#include "game/dive/RunRecord.h"

#include "engine/core/Engine.h"
#include "game/dive/VictoryMenu.h"

namespace game {

namespace {
// Depth first; a panel not built yet holds none, and asking must not build it.
VictoryMenu* firstResult(const engine::Object& o) {
    if (o.deferredBuild()) return nullptr;
    if (auto* vm = o.getComponent<VictoryMenu>()) return vm;
    for (auto& ch : o.children())
        if (auto* vm = firstResult(*ch)) return vm;
    return nullptr;
}

// The runner asks every frame. A level has one result screen: once found, it holds while it
// lives in the scene shown. Until then the search runs again only when the structure changed
// (a root of the scene searched tells an engine that took a gone one's place).
VictoryMenu* resultOf(engine::Engine& engine) {
    static engine::Handle<VictoryMenu> cached;
    static engine::Handle<engine::Object> searched;
    static uint64_t searchedVersion = 0;
    const engine::Scene& scene = engine.activeScene();
    if (cached && cached->object().scene() == &scene) return cached.get();
    engine::Object* first = scene.roots().empty() ? nullptr : scene.roots().front().get();
    if (first && searched.get() == first && searchedVersion == engine.structureVersion())
        return nullptr;
    cached.reset();
    searched = first;
    searchedVersion = engine.structureVersion();
    for (auto& root : scene.roots())
        if (auto* vm = firstResult(*root)) {
            cached = vm;
            return vm;
        }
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
