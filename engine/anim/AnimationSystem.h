#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class Animator;
class RigBuilder;
class ParticleSystem;
class TrailRenderer;
class Object;

// The animation step of the frame: animators (by game or unscaled time, as each asks), then the
// pose rigs over what they posed, then particles and trails by game time. Only active, enabled
// components take part.
class AnimationSystem : public System {
  public:
    void run(Phase phase, Engine& engine) override;
    void step(Engine& engine);

  private:
    void gather(Object& o);

    bool gathered_ = false;
    uint64_t gatheredVersion_ = 0;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<RigBuilder>> rigBuilders_;
    std::vector<Handle<ParticleSystem>> particles_;
    std::vector<Handle<TrailRenderer>> trails_;
};

}  // namespace engine
