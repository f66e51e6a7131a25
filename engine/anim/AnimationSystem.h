#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class Animator;
class RigBuilder;
class ParticleSystem;
class TrailRenderer;
class Object;
class Component;

// Held by each animator, rig builder, particle system and trail for its lifetime, so that a change
// of structure finds them in this short list instead of walking every object of the scenes.
class AnimationListing {
  public:
    explicit AnimationListing(Component& component);
    ~AnimationListing();
    AnimationListing(const AnimationListing&) = delete;
    AnimationListing& operator=(const AnimationListing&) = delete;

  private:
    Component& component_;
};

// The animation step of the frame: animators (by game or unscaled time, as each asks), then the
// pose rigs over what they posed, then particles and trails by game time. Only active, enabled
// components take part.
class AnimationSystem : public System {
  public:
    void run(Phase phase, Engine& engine) override;
    void step(Engine& engine);

  private:
    // The listed components in the scenes' depth-first order, as walking the trees would meet
    // them.
    void gather(Engine& engine);

    bool gathered_ = false;
    uint64_t gatheredVersion_ = 0;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<RigBuilder>> rigBuilders_;
    std::vector<Handle<ParticleSystem>> particles_;
    std::vector<Handle<TrailRenderer>> trails_;
};

}  // namespace engine
