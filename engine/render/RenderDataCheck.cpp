// What `diver validate` checks of the render data: every mesh, sprite and figure file, and the
// asset names that the scenes and prefabs use.
#include <exception>
#include <filesystem>
#include <set>

#include "engine/render/RenderChecks.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

std::string sceneFile(const std::string& dataDir, const std::string& name) {
    const std::string scene = dataDir + "/scenes/" + name + ".json";
    return std::filesystem::exists(scene) ? scene : dataDir + "/levels/" + name + ".json";
}

const bool registered =
    DataChecks::add([](SceneLoader& loader, std::vector<DataProblem>& problems) {
        const std::string& dir = loader.dataDir();
        const auto assets = validateRenderAssets(dir);
        problems.insert(problems.end(), assets.begin(), assets.end());
        // Prefabs first: a bad name in a prefab is reported there once, not again in every scene
        // that places the prefab.
        std::vector<DataProblem> found;
        for (const std::string& name : loader.prefabNames()) {
            try {
                const auto prefab = loader.buildPrefab(name);
                checkRenderNames(*prefab, dir, dir + "/prefabs/" + name + ".json", found);
            } catch (const std::exception&) {
                // Its field problems are already reported.
            }
        }
        std::set<std::pair<std::string, std::string>> inPrefabs;
        for (auto& p : found) inPrefabs.insert({p.field, p.reason});
        for (const std::string& name : loader.sceneNames()) {
            try {
                std::vector<DataProblem> inScene;
                const auto scene = loader.buildScene(name);
                for (auto& root : scene->roots())
                    checkRenderNames(*root, dir, sceneFile(dir, name), inScene);
                for (auto& p : inScene)
                    if (!inPrefabs.count({p.field, p.reason})) found.push_back(p);
            } catch (const std::exception&) {
            }
        }
        problems.insert(problems.end(), found.begin(), found.end());
    });

}  // namespace

}  // namespace engine
