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
        // The component whose field the step fills.
        Component* owner = nullptr;
    };
    std::vector<Step> steps;
    std::vector<DataProblem> problems;
    // The prefabs being expanded, outermost first, to catch one that includes itself.
    std::vector<std::string> prefabChain;
    int objectDepth = 0;
    int objects = 0;
    bool tooManyObjects = false;
    // The scene or prefab file being built, and whether it is a scene's own file.
    std::string rootFile;
    bool sceneFile = false;
    Scene* scene = nullptr;
    Engine* engine = nullptr;
    // Set while a step runs or a field is read.
    Object* currentBase = nullptr;
    const std::string* file = nullptr;
    const std::string* path = nullptr;
    const std::string* typeName = nullptr;
    const std::string* fieldKey = nullptr;
    Component* component = nullptr;
    // Set when a reference runs into an object not built yet; off, such an object is built.
    mutable Object* waitingOn = nullptr;
    bool mayWait = true;

    Object* resolve(const std::string& ref) const override;
    Object* resolveAbsolute(const std::string& ref) const;
    void defer(std::function<void(const LoadContext&)> step) override;
    void problem(const std::string& f, const std::string& p, const std::string& fld,
                 const std::string& reason);
    // A prefab placed many times repeats its problems; each is reported once.
    std::vector<DataProblem> takeProblems();
    // Runs the deferred steps with the built objects resolving in scene, then in engine's scenes.
    // A step whose reference leads into a deferred instance waits there.
    void finish(Scene* builtScene, Engine* liveEngine);

  private:
    void run(Step& s);
};

}  // namespace engine
