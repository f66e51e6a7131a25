// `diver validate` reads the layer matrix and checks the layer of every collider in the prefabs.
#include <exception>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

std::string typeName(const Collider& c) {
    const TypeInfo* info = TypeRegistry::instance().infoOf(c);
    // The fallback keeps the reported field readable when the registry has no entry for the type.
    return info ? info->name : "Collider";
}

// Initializing this constant registers the check. The loaded matrix is discarded: the call matters
// only for the error it may throw.
const bool layersChecked = DataChecks::addLoadCheck(
    {"physics/layers.json"},
    [](const std::string& dir) { CollisionLayers::load(dir + "/physics/layers.json"); });

const bool physicsDataCheckRegistered =
    DataChecks::add([](SceneLoader& loader, std::vector<DataProblem>& problems) {
        const std::string file = loader.dataDir() + "/physics/layers.json";
        CollisionLayers layers;
        try {
            // Loaded once and used for all the prefabs; without a matrix no layer name could be
            // judged.
            layers = CollisionLayers::load(file);
        } catch (const DataError&) {
            return;  // reported by the file's own check
        }
        for (const std::string& name : loader.prefabNames()) {
            // The try sits inside the loop, so a prefab that cannot be built is skipped and the
            // following ones are still checked.
            try {
                const auto prefab = loader.buildPrefab(name);
                prefab->forEach([&](Object& o) {
                    // A negative index means the matrix does not know the name. For a prefab
                    // called crate, the problem is filed under prefabs/crate.json with the
                    // object's path, one entry for each such collider.
                    for (Collider* c : o.getComponents<Collider>())
                        if (layers.indexOf(c->layer()) < 0)
                            problems.push_back({loader.dataDir() + "/prefabs/" + name + ".json",
                                                o.path(), typeName(*c) + ".layer",
                                                "unknown layer \"" + c->layer() + "\" (" + file +
                                                    " lists the layers)"});
                });
            } catch (const std::exception&) {
                // Its field problems are already reported.
            }
        }
    });

}  // namespace

}  // namespace engine
