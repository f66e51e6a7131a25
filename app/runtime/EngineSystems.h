#pragma once

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace diver {

// Installs the engine's systems in frame order: services, UI events, physics, animation, audio,
// and the preferences commit at the end of the frame.
void installEngineSystems(engine::Engine& engine, engine::Prefs& prefs, bool headless);

}  // namespace diver
