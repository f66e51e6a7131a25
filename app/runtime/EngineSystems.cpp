#include "app/runtime/EngineSystems.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#if __has_include("engine/physics/PhysicsWorld.h")
#include "engine/physics/PhysicsWorld.h"
#define DIVER_HAS_PHYSICS 1
#endif
#if __has_include("engine/ui/EventSystem.h")
#include "engine/ui/EventSystem.h"
#define DIVER_HAS_UI 1
#endif
#if __has_include("engine/anim/AnimationSystem.h")
#include "engine/anim/AnimationSystem.h"
#define DIVER_HAS_ANIM 1
#endif
#if __has_include("engine/audio/AudioSystem.h")
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALBackend.h"
#define DIVER_HAS_AUDIO 1
#endif
#if __has_include("engine/platform/Services.h")
#include "engine/platform/Services.h"
#define DIVER_HAS_SERVICES 1
#endif

namespace diver {

namespace {

#ifdef DIVER_HAS_SERVICES
// Service callbacks reach the game at the start of the frame, on the main loop.
struct ServicesPoll : engine::System {
    void run(engine::Phase phase, engine::Engine&) override {
        if (phase == engine::Phase::Input) engine::Services::instance().poll(std::chrono::system_clock::now());
    }
};
#endif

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
#ifdef DIVER_HAS_SERVICES
    engine.addSystem(std::make_unique<ServicesPoll>());
#endif
#ifdef DIVER_HAS_UI
    engine.addSystem(std::make_unique<engine::EventSystem>());
#endif
#ifdef DIVER_HAS_PHYSICS
    engine.addSystem(std::make_unique<engine::PhysicsWorld>());
#endif
#ifdef DIVER_HAS_ANIM
    engine.addSystem(std::make_unique<engine::AnimationSystem>());
#endif
#ifdef DIVER_HAS_AUDIO
    if (headless)
        engine.addSystem(std::make_unique<engine::AudioSystem>());
    else
        engine.addSystem(std::make_unique<engine::AudioSystem>(engine::openAudioBackend()));
#endif
    engine.addSystem(std::make_unique<PrefsCommit>(prefs));
}

}  // namespace diver
