#pragma once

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
// Feeds one scripted event to the engine's input, before its frame runs. Throws ScriptError
// when the event names an object that is not there.
void applyScriptEvent(engine::Engine& engine, const ScriptEvent& event);
// Plays the script's events frame by frame; stops early when done() says so. Returns the frames
// run.
int playScript(Runtime& rt, const InputScript& script, int frames,
               bool (*done)(engine::Engine&) = nullptr);

}  // namespace diver
