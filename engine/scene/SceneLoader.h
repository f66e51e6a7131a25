#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/scene/SceneBuild.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Engine;

// Builds scenes and prefabs from the JSON files under a data folder:
// scenes/<name>.json and levels/<name>.json are scenes, prefabs/<name>.json are prefabs.
//
// An object: {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//             "components": [{"type": T, "enabled": b, field: value...}], "children": [...]}
// or a prefab instance: {"prefab": P, (any of the above, applied to its root),
//             "overrides": [{"path": "A/B", "set": {"active": false}},
//                           {"path": "A/B", "component": T, "set": {field: value}},
//                           {"path": "A/B", "components": [...], "children": [...]}]}
// References are object paths: inside a prefab from the prefab's root ("." is the root),
// inside a scene from the scene's roots; a leading "/" always means the scene's roots.
//
// With deferral on, a prefab instance of a scene file that is inactive and names itself is read
// only when first used (DeferredInstance): a menu's panels cost nothing until they open. A
// reference into one waits until then, and so does every problem of its data.
class SceneLoader : public SceneSource {
  public:
    explicit SceneLoader(std::string dataDir);
    ~SceneLoader() override;

    // The game's own runs defer; validation always builds everything.
    void setDeferHidden(bool defer) { deferHidden_ = defer; }

    const std::string& dataDir() const { return dataDir_; }
    bool hasScene(const std::string& name) const override;
    bool hasPrefab(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> prefabNames() const;
    // The file of a scene or prefab; empty when there is none.
    std::string scenePath(const std::string& name) const;
    std::string prefabPath(const std::string& name) const;

    // Throws DataError with every problem of the file.
    std::unique_ptr<Scene> buildScene(const std::string& name) override;
    // Builds a prefab's object tree; scene-absolute references resolve in the engine's scenes.
    std::unique_ptr<Object> buildPrefab(const std::string& name, Engine* engine = nullptr);
    // Builds a prefab and puts it under parent (or at the active scene's root), live at once.
    Object& instantiate(const std::string& name, Engine& engine, Object* parent = nullptr);

    // Loads every scene and prefab and reports the problems, without throwing.
    std::vector<DataProblem> validateAll();
    std::vector<DataProblem> validateScene(const std::string& name);
    std::vector<DataProblem> validatePrefab(const std::string& name);

    // Turns a scene file that holds `key` instead of "objects" into a scene document; problems go
    // to the list. The game registers one for its level rows.
    using Expander =
        std::function<Json(const std::string& scene, const Json& file, const std::string& path,
                           std::vector<DataProblem>& problems)>;
    static bool addExpander(std::string key, Expander expander);

    static SceneLoader* instance() { return instance_; }
    static void setInstance(SceneLoader* loader) { instance_ = loader; }

  private:
    friend class ObjectBuilder;
    friend class DeferredInstance;
    const Json* readJson(const std::string& path, std::vector<DataProblem>& problems);
    // Builds a deferred instance into its stand-in, then fills the references that waited.
    void buildDeferred(const Json& instance, const std::string& file, const std::string& parentPath,
                       Object& into, std::vector<SceneBuild::Step> waiting);

    std::string dataDir_;
    std::map<std::string, Json> cache_;
    bool deferHidden_ = false;
    static inline SceneLoader* instance_ = nullptr;
};

}  // namespace engine
