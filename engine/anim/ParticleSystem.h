#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 size{1.0f};
    Color32 color;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Emits particles from its transform's world position into a cone around the transform's up
// axis. New particles take the emitter's world scale (size and speed), as the hierarchy gives it
// at the moment they are born; after that they fly on in world space under gravity. Directions
// come from engine::random(), so a seed replays a run exactly. Advanced by the AnimationSystem
// with game time.
class ParticleSystem : public Component {
  public:
    bool playOnAwake = true;
    bool looping = false;
    float duration = 1.0f;  // seconds of one emission cycle
    float rate = 0.0f;      // particles per second while emitting
    int burstCount = 0;     // particles at the start of each cycle
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float gravityModifier = 0.0f;
    Color32 startColor;
    float coneAngle = 25.0f;  // degrees from the up axis
    int maxParticles = 1000;

    static void describe(TypeBuilder<ParticleSystem>& t) {
        t.field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("looping", &ParticleSystem::looping)
            .field("duration", &ParticleSystem::duration, 0, 3600)
            .field("rate", &ParticleSystem::rate, 0, 10000)
            .field("burstCount", &ParticleSystem::burstCount, 0, 10000)
            .field("startLifetime", &ParticleSystem::startLifetime, 0, 3600)
            .field("startSpeed", &ParticleSystem::startSpeed, -1000, 1000)
            .field("startSize", &ParticleSystem::startSize, 0, 1000)
            .field("gravityModifier", &ParticleSystem::gravityModifier, -100, 100)
            .field("startColor", &ParticleSystem::startColor)
            .field("coneAngle", &ParticleSystem::coneAngle, 0, 180)
            .field("maxParticles", &ParticleSystem::maxParticles, 0, 100000);
    }

    static constexpr float gravity = 9.81f;

    // Starts an emission cycle from its beginning, here and in every particle system below;
    // particles already alive fly on.
    void play();
    // Ends emission here and below; live particles fly on until their lifetime ends.
    void stop();
    // Removes the live particles here and below.
    void clear();
    // Played and not stopped, while emitting or while its particles live.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }

    const std::vector<Particle>& particles() const { return particles_; }

    void onEnable() override;
    // One step of dt game seconds: ages and moves the particles, then emits.
    void simulate(float dt);

  private:
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0.0f;
    float rateDebt_ = 0.0f;  // fraction of a particle owed to the rate
    AnimationListing listing_{*this};
};

}  // namespace engine
