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
    // Every check: the checks added with add, the file checks, and the scene checks over every
    // scene.
    static void runAll(SceneLoader& loader, std::vector<DataProblem>& problems);

    // A check that reads only the named files of the data folder ("dive/stats.json"; "levels/"
    // stands for every file of that folder), so that checkFile can run it alone when one of
    // them changes.
    static bool addFileCheck(std::vector<std::string> files, Check check);
    // A file check that reports the DataError a loader of those files throws.
    static bool addLoadCheck(std::vector<std::string> files,
                             std::function<void(const std::string& dataDir)> load);
    // A check of each file of a folder of the data ("sprites/") on its own, by its name without
    // the extension; checkFile runs it for one file of the folder.
    using NameCheck = std::function<void(SceneLoader& loader, const std::string& name,
                                         std::vector<DataProblem>& problems)>;
    static bool addFolderCheck(std::string folder, NameCheck check);
    // The file checks that read `file` (a path in the data folder).
    static void checkFile(SceneLoader& loader, const std::string& file,
                          std::vector<DataProblem>& problems);
    // Every file and folder some file check reads, in order.
    static std::vector<std::string> checkedFiles();

    // A check of one scene by name, beyond its fields (which the loader checks).
    using SceneCheck = std::function<void(SceneLoader& loader, const std::string& scene,
                                          std::vector<DataProblem>& problems)>;
    static bool addSceneCheck(SceneCheck check);
    static void checkScene(SceneLoader& loader, const std::string& scene,
                           std::vector<DataProblem>& problems);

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
