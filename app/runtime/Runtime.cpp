#include "app/runtime/Runtime.h"

#include <iostream>
#include <stdexcept>

#include "app/runtime/EngineSystems.h"
#include "engine/audio/AudioClips.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "game/common/Statics.h"

namespace diver {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    game::Statics::resetAll();
    engine::AudioClips::shared().setDirectory(options_.dataDir + "/sounds");
    // Headless nothing is heard: a clip needs only its length.
    engine::AudioClips::shared().keepSamples(!options_.headless);
    loader_ = std::make_unique<engine::SceneLoader>(options_.dataDir);
    // A panel the player has not opened is read when it first opens.
    loader_->setDeferHidden(true);
    engine::SceneLoader::setInstance(loader_.get());
    if (options_.prefsPath == ":memory:")
        prefs_ = std::make_unique<engine::Prefs>();
    else if (options_.prefsPath.empty())
        prefs_ = std::make_unique<engine::Prefs>(engine::Prefs::defaultPath(),
                                                 engine::Prefs::Place::own);
    else
        prefs_ = std::make_unique<engine::Prefs>(options_.prefsPath);
    engine::Prefs::setInstance(prefs_.get());
    engine_ = std::make_unique<engine::Engine>();
    engine_->random().setSeed(options_.seed);
    engine_->setSceneSource(loader_.get());
    installEngineSystems(*engine_, *prefs_, options_.headless);
    if (options_.clock)
        engine_->clock().script(*options_.clock);
    else if (!options_.headless)
        engine_->clock().followSystem();
    // Headless runs report every call to the outside services.
    if (options_.headless) engine::Services::instance().log().start();
    // Headless, a page is only logged: a test run never opens the desktop's browser.
    if (options_.headless)
        replacedOpener_ = engine::Browser::setOpener([](const std::string&) { return false; });
    if (options_.endpoint) {
        endpoint_ =
            std::make_unique<engine::ScriptedEndpoint>(*options_.endpoint, engine_->clock());
        // The client behind the logging front: putting the front back would make it log itself.
        replacedWebClient_ = engine::Services::installed().webClient;
        engine::Services::install({.webClient = endpoint_.get()});
    }
    try {
        engine_->system<engine::PhysicsWorld>()->setLayers(
            engine::CollisionLayers::load(options_.dataDir + "/physics/layers.json"));
    } catch (const engine::DataError& e) {
        // `validate` reports these too; the game still plays, with every collider meeting all.
        for (auto& p : e.problems()) std::cerr << p.message() << "\n";
    }
}

Runtime::~Runtime() {
    if (endpoint_) engine::Services::install({.webClient = replacedWebClient_});
    if (options_.headless) {
        engine::Services::instance().log().stop();
        engine::Browser::setOpener(std::move(replacedOpener_));
    }
    engine_.reset();
    if (prefs_) prefs_->commit();
    engine::Prefs::setInstance(nullptr);
    engine::SceneLoader::setInstance(nullptr);
}

void Runtime::loadScene(const std::string& name) {
    // Checked first, so an unknown name throws before the engine is asked to change scene.
    if (!loader_->hasScene(name)) throw std::runtime_error("unknown scene \"" + name + "\"");
    engine_->loadScene(name);
}

void Runtime::step(float dt) {
    engine_->frame(dt);
    warmup_.afterFrame(*engine_);
}

bool Runtime::setEndpointOnline(bool online) {
    if (!endpoint_) return false;
    endpoint_->setOnline(online);
    return true;
}

void Runtime::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

}  // namespace diver
