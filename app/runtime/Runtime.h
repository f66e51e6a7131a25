#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/PanelWarmup.h"
#include "engine/core/Engine.h"
#include "engine/core/InstallPaths.h"
#include "engine/platform/Browser.h"
#include "engine/platform/ScriptedEndpoint.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneLoader.h"

namespace diver {

struct RuntimeOptions {
    std::string dataDir = engine::defaultDataFolder();
    // Empty: the default store; ":memory:" keeps the store in memory only.
    std::string prefsPath;
    uint64_t seed = 1;
    // Headless runs use the silent audio back end and exact 1/60 s frames.
    bool headless = true;
    // Where the wall clock starts; it then runs by the frame times. Unset, a headless run starts
    // it at the system time, a window follows the system clock.
    std::optional<engine::WallClock::TimePoint> clock;
    // A scripted date endpoint in place of the real web client.
    std::optional<engine::ScriptedEndpoint::Script> endpoint;
};

// One running game: the engine with every system installed, the data, the preferences store.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::SceneLoader& loader() { return *loader_; }
    engine::Prefs& prefs() { return *prefs_; }
    const RuntimeOptions& options() const { return options_; }
    PanelWarmup& warmup() { return warmup_; }

    // Throws std::runtime_error for an unknown scene.
    void loadScene(const std::string& name);
    // One frame; headless frames are exactly 1/60 s.
    void step(float dt = 1.0f / 60.0f);
    void run(int frames);

    // Switches the scripted date endpoint off or on line; false when the run has none.
    bool setEndpointOnline(bool online);

  private:
    RuntimeOptions options_;
    std::unique_ptr<engine::SceneLoader> loader_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptedEndpoint> endpoint_;
    engine::WebClient* replacedWebClient_ = nullptr;
    engine::Browser::Opener replacedOpener_;
    PanelWarmup warmup_;
};

}  // namespace diver
