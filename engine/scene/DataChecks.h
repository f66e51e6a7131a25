#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace engine {

class Component;
class Object;
class SceneLoader;
struct TypeInfo;

// Checks of a game's own data that `validate` runs after every scene and prefab has loaded:
// the names the game relies on, its tables.
class DataChecks {
  public:
    using Check = std::function<void(SceneLoader& loader, std::vector<DataProblem>& problems)>;
    static bool add(Check check);
    static void runAll(SceneLoader& loader, std::vector<DataProblem>& problems);

    // Builds every prefab, then every scene, and hands each root with its file to visit. A
    // problem found in a prefab is reported there once, not again in every scene that places it;
    // files that do not build are skipped (their problems are reported by the loader).
    using Visit = std::function<void(const Object& root, const std::string& file, bool prefab,
                                     std::vector<DataProblem>& found)>;
    static void forEachTree(SceneLoader& loader, const Visit& visit,
                            std::vector<DataProblem>& problems);

    // Every component of a registered type on `root` and everything under it, with its type.
    using ComponentVisit =
        std::function<void(const Object& o, const Component& c, const TypeInfo& type)>;
    static void forEachComponent(const Object& root, const ComponentVisit& visit);

    // Every reference field of every scene that is left null and not declared optional; run by
    // runAll. One object of a prefab placed in many scenes is reported once.
    static void checkReferences(SceneLoader& loader, std::vector<DataProblem>& problems);
};

}  // namespace engine
