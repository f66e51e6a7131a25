#pragma once

namespace engine {

class Engine;
class Scene;

// The frame's steps that engine modules hook into.
enum class Phase { Input, Pointer, Physics, Animation, Draw, Commit };

// An engine module that runs at fixed points of the frame (physics, UI events, audio, prefs).
class System {
  public:
    virtual ~System() = default;
    virtual void run(Phase phase, Engine& engine) = 0;
    // A new scene just became active; the old one is gone.
    virtual void sceneActivated(Scene& /*scene*/) {}
};

}  // namespace engine
