/*
 * Emits and moves particles held in world space. play(), stop() and clear() act on the whole
 * subtree, while onEnable() starts just this system. simulate() moves and expires the old
 * particles, then emits the burst and the rate's share through emit(), which caps the number
 * alive.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"

namespace engine {

DIVER_COMPONENT(ParticleSystem);

namespace {
template <class Fn>
void eachBelow(ParticleSystem& self, Fn&& fn) {
    for (ParticleSystem* p : self.object().getComponentsInChildren<ParticleSystem>()) fn(*p);
}
}  // namespace

void ParticleSystem::play() {
    eachBelow(*this, [](ParticleSystem& p) {
        p.playing_ = true;
        p.emitting_ = true;
        p.burstDue_ = true;
        p.cycleTime_ = 0.0f;
        p.rateDebt_ = 0.0f;
    });
}

// playing_ turns false at once, but simulate() does not depend on it and still moves the live
// particles.
void ParticleSystem::stop() {
    eachBelow(*this, [](ParticleSystem& p) {
        p.playing_ = false;
        p.emitting_ = false;
        p.burstDue_ = false;
    });
}

void ParticleSystem::clear() {
    eachBelow(*this, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::onEnable() {
    if (playOnAwake) {
        playing_ = true;
        emitting_ = true;
        burstDue_ = true;
        cycleTime_ = 0.0f;
        rateDebt_ = 0.0f;
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 fall(0.0f, -gravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
    }
    // Old particles go before new ones are emitted, which frees room under maxParticles and lets
    // the new ones start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            emit(burstCount);
        }
        // Without looping, emission stops exactly at the duration: 0.75 s into a 1 s cycle, a step
        // of 0.5 s counts as 0.25 s.
        const float span = looping ? dt : std::max(0.0f, std::min(dt, duration - cycleTime_));
        rateDebt_ += rate * span;
        // At rate 12, a step of 0.125 s owes 1.5: one particle is emitted and 0.5 carried over, so
        // the next step emits two.
        const int due = static_cast<int>(std::floor(rateDebt_));
        rateDebt_ -= static_cast<float>(due);
        emit(due);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (looping && duration > 0.0f) {
                cycleTime_ = std::fmod(cycleTime_, duration);
                // The new cycle's burst comes with the next step.
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emit(int count) {
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat turn = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    // Uniform over the cap of the cone around +y.
    const float minCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    Random& rng = random();
    for (int i = 0; i < count; ++i) {
        const float c = rng.range(minCos, 1.0f);
        const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        const float around = rng.range(0.0f, glm::two_pi<float>());
        const glm::vec3 dir(s * std::cos(around), c, s * std::sin(around));
        Particle p;
        p.position = origin;
        // Scaling comes before the turn, so it acts along the emitter's own axes.
        p.velocity = turn * (scale * dir) * startSpeed;
        p.size = scale * startSize;
        p.color = startColor;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace engine
