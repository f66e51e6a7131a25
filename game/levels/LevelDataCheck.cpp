// What `diver validate` checks of the level scenes beyond their fields: the objects and goal
// that the dive, the goal check and the result screen look up by name.
#include <exception>

#include "engine/core/Engine.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"

namespace game {

namespace {

bool hasTag(const engine::Scene& scene, const std::string& tag) {
    bool found = false;
    for (auto& r : scene.roots()) r->forEach([&](engine::Object& o) { found |= o.tag() == tag; });
    return found;
}

engine::Object* findAnywhere(const engine::Scene& scene, const std::string& path) {
    if (auto* o = scene.find(path)) return o;
    for (auto& r : scene.roots())
        if (auto* o = r->find(path)) return o;
    return nullptr;
}

void checkLevelScene(engine::SceneLoader& loader, const GoalRow& row,
                     std::vector<engine::DataProblem>& problems) {
    const std::string file = loader.dataDir() + "/levels/" + row.scene + ".json";
    std::unique_ptr<engine::Scene> scene;
    try {
        scene = loader.buildScene(row.scene);
    } catch (const std::exception&) {
        return;  // its field problems are already reported
    }
    auto problem = [&](const std::string& path, const std::string& field, const std::string& why) {
        problems.push_back({file, path, field, why});
    };
    engine::Object* vm = findAnywhere(*scene, "Canvas/VictoryMenu");
    if (!vm) {
        problem("Canvas/VictoryMenu", "", "the level has no \"VictoryMenu\" object");
        return;
    }
    auto* menu = vm->getComponent<VictoryMenu>();
    if (!menu) problem(vm->path(), "VictoryMenu", "missing component");
    if (menu && menu->levelPrefab != row.levelPrefix())
        problem(vm->path(), "VictoryMenu.levelPrefab",
                "is \"" + menu->levelPrefab + "\", the level's prefix is \"" + row.levelPrefix() +
                    "\"");
    if (!LevelGoal::find(*vm, row.scene))
        problem(vm->path(), row.scene + "Vic", "the level's goal component is missing");
    if (!hasTag(*scene, "Audio")) problem("", "tag", "no object is tagged \"Audio\"");
    if (!row.crashPathSlots().empty() && !hasTag(*scene, "Collision"))
        problem("", "tag", "a crash star is asked but no object is tagged \"Collision\"");
}

const bool registered = engine::DataChecks::add(
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        const GoalTable* table = nullptr;
        try {
            table = &LevelGoal::table();
        } catch (const std::exception& e) {
            problems.push_back({LevelGoal::tablePath(), "", "", e.what()});
            return;
        }
        for (auto& name : loader.sceneNames())
            if (const GoalRow* row = table->find(name)) checkLevelScene(loader, *row, problems);
    });

}  // namespace

}  // namespace game
