#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/runtime/CommandLine.h"
#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"

namespace diver {

// The scene a run starts in when none is named.
inline const std::string launchScene = "Launch";

// The runtime options a command line asks for.
RuntimeOptions runtimeOptions(const CommandLine& cl, bool headless);
// Parses the command line's input script; false, with the message on err, when it is malformed.
bool parseScript(const CommandLine& cl, InputScript& script, std::ostream& err);
// The runtime of a run: the command line's scene (the launch scene when none is named) checked
// and the --set values written. nullptr, with the message on err, for an unknown scene.
std::unique_ptr<Runtime> startRuntime(const CommandLine& cl, const RuntimeOptions& opts,
                                      std::string& scene, std::ostream& err);
// Writes the --set values into the store before the run.
void applySettings(Runtime& rt, const std::vector<PrefSetting>& settings);
// The object a script or --show names: a path from a scene root, or from just below one
// ("Canvas/PauseButton" in a level whose root is "Level"); nullptr when there is none.
engine::Object* findNamedObject(engine::Engine& engine, const std::string& path);

// Feeds scripted events to the engine, each before its frame runs, and keeps what spans frames
// (where each drag began).
class ScriptFeed {
  public:
    explicit ScriptFeed(Runtime& rt) : rt_(rt) {}
    // Throws ScriptError when the event names an object that is not there or cannot take it.
    void apply(const ScriptEvent& event);

  private:
    struct DragStart {
        glm::vec2 screen{0.0f};
        float scale = 1.0f;  // screen pixels per canvas unit
    };
    Runtime& rt_;
    std::map<int, DragStart> drags_;
};
// Plays the script's events frame by frame; stops early when done() says so. Returns the frames
// run.
int playScript(Runtime& rt, const InputScript& script, int frames,
               bool (*done)(engine::Engine&) = nullptr);

}  // namespace diver
