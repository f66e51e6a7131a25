#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Engine;
class Scene;

// The state of building one scene or prefab file: the reference steps deferred until every
// object exists, the problems found, and the limits that stop a runaway file.
struct SceneBuild : LoadContext {
    struct Step {
        std::function<void(const LoadContext&)> fn;
        Object* base;
        std::string file, path, field;
    };
    std::vector<Step> steps;
    std::vector<DataProblem> problems;
    // The prefabs being expanded, outermost first, to catch one that includes itself.
    std::vector<std::string> prefabChain;
    int objectDepth = 0;
    int objects = 0;
    bool tooManyObjects = false;
    // The scene or prefab file being built.
    std::string rootFile;
    Scene* scene = nullptr;
    Engine* engine = nullptr;
    // Set while a step runs or a field is read.
    Object* currentBase = nullptr;
    const std::string* file = nullptr;
    const std::string* path = nullptr;
    const std::string* typeName = nullptr;
    const std::string* fieldKey = nullptr;

    Object* resolve(const std::string& ref) const override;
    Object* resolveAbsolute(const std::string& ref) const;
    void defer(std::function<void(const LoadContext&)> step) override;
    void problem(const std::string& f, const std::string& p, const std::string& fld,
                 const std::string& reason);
    // A prefab placed many times repeats its problems; each is reported once.
    std::vector<DataProblem> takeProblems();
    // Runs the deferred steps with the built objects resolving in scene, then in engine's scenes.
    void finish(Scene* builtScene, Engine* liveEngine);
};

}  // namespace engine
