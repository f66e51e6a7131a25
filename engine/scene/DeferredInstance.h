#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneBuild.h"

namespace engine {

class SceneLoader;

// An inactive prefab instance of a scene file, read when first used. Its stand-in carries only
// the instance's name and inactivity; references into it from the rest of the scene wait here
// and are filled when it is built.
class DeferredInstance : public DeferredBuild {
  public:
    DeferredInstance(SceneLoader& loader, Json instance, std::string file, std::string parentPath)
        : loader_(loader),
          instance_(std::move(instance)),
          file_(std::move(file)),
          parentPath_(std::move(parentPath)) {}

    // The stand-in for an instance that names itself and starts inactive; nullptr for any other.
    static std::unique_ptr<Object> standIn(SceneLoader& loader, const Json& j,
                                           const std::string& file, const std::string& parentPath);

    void wait(SceneBuild::Step step);
    void build(Object& into) override;

  private:
    struct Waiting {
        SceneBuild::Step step;
        Handle<Object> base;
        Handle<Component> owner;
    };
    SceneLoader& loader_;
    Json instance_;
    std::string file_, parentPath_;
    std::vector<Waiting> waiting_;
};

}  // namespace engine
