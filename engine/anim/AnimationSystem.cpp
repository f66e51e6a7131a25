#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
template <class T>
bool running(const Handle<T>& h) {
    T* c = h.get();
    return c && c->isActiveAndEnabled();
}
}  // namespace

void AnimationSystem::run(Phase phase, Engine& engine) {
    if (phase == Phase::Animation) step(engine);
}

void AnimationSystem::gather(Object& o) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (!comp->isAlive() || !comp->enabled()) continue;
        if (auto* a = dynamic_cast<Animator*>(comp))
            animators_.emplace_back(a);
        else if (auto* r = dynamic_cast<RigBuilder*>(comp))
            rigBuilders_.emplace_back(r);
        else if (auto* p = dynamic_cast<ParticleSystem*>(comp))
            particles_.emplace_back(p);
        else if (auto* t = dynamic_cast<TrailRenderer*>(comp))
            trails_.emplace_back(t);
    }
    for (size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i));
}

void AnimationSystem::step(Engine& engine) {
    if (!gathered_ || engine.structureVersion() != gatheredVersion_) {
        animators_.clear();
        rigBuilders_.clear();
        particles_.clear();
        trails_.clear();
        for (const Scene* s : {&engine.activeScene(), &engine.keptScene()})
            for (auto& root : s->roots()) gather(*root);
        gathered_ = true;
        gatheredVersion_ = engine.structureVersion();
    }

    const Time& time = engine.time();
    // Event handlers may switch components off; each is checked again before its step.
    for (auto& h : animators_)
        if (running(h))
            h->advance(h->updateMode == AnimatorUpdateMode::Unscaled ? time.unscaledDeltaTime
                                                                     : time.deltaTime);
    for (auto& h : rigBuilders_)
        if (running(h)) h->apply();
    for (auto& h : particles_)
        if (running(h)) h->simulate(time.deltaTime);
    for (auto& h : trails_)
        if (running(h)) h->simulate(time.deltaTime);
}

}  // namespace engine
