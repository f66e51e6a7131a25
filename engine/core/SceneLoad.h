#pragma once

#include <memory>
#include <string>

namespace engine {

class Scene;

// An asynchronous scene load. Progress stops at 0.9 until activation is allowed; the new scene
// becomes active at the start of a frame.
struct SceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool done = false;
    std::string error;
    std::unique_ptr<Scene> built;

    bool isDone() const { return done; }
};

// Builds scenes by name; the scene module supplies one from data files.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool hasScene(const std::string& name) const = 0;
    // Throws std::runtime_error naming the file and the problem when the data is bad.
    virtual std::unique_ptr<Scene> buildScene(const std::string& name) = 0;
};

}  // namespace engine
