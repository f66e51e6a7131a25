/*
 * Keeps a list of data checks and runs them over the content a SceneLoader can build. runAll()
 * passes each check the loader and a shared problem list; a check can use forEachTree() to visit
 * prefabs and scene roots, and forEachComponent() to walk one tree.
 */
#include "engine/scene/DataChecks.h"

#include <exception>
#include <set>

#include "engine/core/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
std::vector<DataChecks::Check>& checks() {
    // Made on first use, so add() works from static initialisers of other files in whatever order
    // they run.
    static std::vector<DataChecks::Check> list;
    return list;
}
}  // namespace

bool DataChecks::add(Check check) {
    checks().push_back(std::move(check));
    return true;
}

void DataChecks::runAll(SceneLoader& loader, std::vector<DataProblem>& problems) {
    // A check that throws is one more problem; the other checks still run.
    for (auto& c : checks()) {
        try {
            c(loader, problems);
        } catch (const std::exception& e) {
            problems.push_back({loader.dataDir(), "", "", e.what()});
        }
    }
}

void DataChecks::forEachTree(SceneLoader& loader, const Visit& visit,
                             std::vector<DataProblem>& problems) {
    std::vector<DataProblem> found;
    for (const std::string& name : loader.prefabNames()) {
        // A prefab that cannot be built is passed over and the next one is tried.
        try {
            const auto prefab = loader.buildPrefab(name);
            visit(*prefab, loader.prefabPath(name), true, found);
        } catch (const std::exception&) {
        }
    }
    // A scene problem is dropped when some prefab gave the same field and reason, whatever object
    // it is on. Repeats among scenes stay.
    std::set<std::pair<std::string, std::string>> inPrefabs;
    for (auto& p : found) inPrefabs.insert({p.field, p.reason});
    for (const std::string& name : loader.sceneNames()) {
        try {
            std::vector<DataProblem> inScene;
            const auto scene = loader.buildScene(name);
            for (auto& root : scene->roots()) visit(*root, loader.scenePath(name), false, inScene);
            for (auto& p : inScene)
                if (!inPrefabs.count({p.field, p.reason})) found.push_back(p);
        } catch (const std::exception&) {
        }
    }
    problems.insert(problems.end(), found.begin(), found.end());
}

void DataChecks::forEachComponent(const Object& root, const ComponentVisit& visit) {
    // Components the registry has no type for are skipped; parents come before their children.
    for (const auto& c : root.components())
        if (const TypeInfo* type = TypeRegistry::instance().infoOf(*c)) visit(root, *c, *type);
    for (size_t i = 0; i < root.childCount(); ++i) forEachComponent(*root.child(i), visit);
}

}  // namespace engine
