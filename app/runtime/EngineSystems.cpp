#include "app/runtime/EngineSystems.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "engine/ui/EventSystem.h"

namespace diver {

namespace {

// Service callbacks reach the game at the start of the frame, on the main loop.
struct ServicesPoll : engine::System {
    void run(engine::Phase phase, engine::Engine& engine) override {
        if (phase == engine::Phase::Input) engine::Services::instance().poll(engine.clock().now());
    }
};

// All writes of a frame go to the store together at its end.
struct PrefsCommit : engine::System {
    engine::Prefs& prefs;
    explicit PrefsCommit(engine::Prefs& p) : prefs(p) {}
    void run(engine::Phase phase, engine::Engine&) override {
        if (phase == engine::Phase::Commit) prefs.commit();
    }
};

}  // namespace

void installEngineSystems(engine::Engine& engine, engine::Prefs& prefs, bool headless) {
    engine.addSystem(std::make_unique<ServicesPoll>());
    engine.addSystem(std::make_unique<engine::EventSystem>());
    engine.addSystem(std::make_unique<engine::PhysicsWorld>());
    engine.addSystem(std::make_unique<engine::AnimationSystem>());
    if (headless)
        engine.addSystem(std::make_unique<engine::AudioSystem>());
    else
        engine.addSystem(std::make_unique<engine::AudioSystem>(engine::openAudioBackend()));
    engine.addSystem(std::make_unique<PrefsCommit>(prefs));
}

}  // namespace diver
