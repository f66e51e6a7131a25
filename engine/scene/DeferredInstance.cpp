#include "engine/scene/DeferredInstance.h"

#include "engine/scene/SceneLoader.h"

namespace engine {

std::unique_ptr<Object> DeferredInstance::standIn(SceneLoader& loader, const Json& j,
                                                  const std::string& file,
                                                  const std::string& parentPath) {
    // Its name and its inactivity must be known without reading the prefab.
    if (!j.is_object() || !j.contains("prefab") || !j.contains("name") || !j["name"].is_string() ||
        !j.contains("active") || j["active"] != false)
        return nullptr;
    auto obj = std::make_unique<Object>(j["name"].get<std::string>());
    obj->setActive(false);
    obj->deferBuild(std::make_unique<DeferredInstance>(loader, j, file, parentPath));
    return obj;
}

void DeferredInstance::wait(SceneBuild::Step step) {
    Waiting w{std::move(step), {}, {}};
    w.base = w.step.base;
    w.owner = w.step.owner;
    waiting_.push_back(std::move(w));
}

void DeferredInstance::build(Object& into) {
    // A component or base gone since the scene was read has nothing left to fill.
    std::vector<SceneBuild::Step> steps;
    for (auto& w : waiting_)
        if ((!w.step.base || w.base) && (!w.step.owner || w.owner))
            steps.push_back(std::move(w.step));
    waiting_.clear();
    loader_.buildDeferred(instance_, file_, parentPath_, into, std::move(steps));
}

}  // namespace engine
