/*
 * Advances the animation components of an engine once per Animation phase. Components enter a
 * process-wide list through their AnimationListing, and the system picks its own engine's running
 * ones from it, sorts them into tree order and splits them by type. That result is kept until the
 * engine's structure version changes, so most of the sorting cost falls on frames that follow a
 * change. Each step then runs animators, rig builders, particles and trails, in that order.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Created on first use, so registration does not depend on the order of static initialisation.
// Engines share the list, and access is not locked.
std::vector<Component*>& listed() {
    static std::vector<Component*> list;
    return list;
}

template <class T>
bool running(const Handle<T>& h) {
    T* c = h.get();
    return c && c->isActiveAndEnabled();
}
}  // namespace

AnimationListing::AnimationListing(Component& component) : component_(component) {
    listed().push_back(&component);
}

// Fills the gap with the last entry instead of shifting the rest. This disturbs the order, which
// is harmless because gather() sorts by tree position.
AnimationListing::~AnimationListing() {
    auto& list = listed();
    auto it = std::find(list.begin(), list.end(), &component_);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void AnimationSystem::run(Phase phase, Engine& engine) {
    if (phase == Phase::Animation) step(engine);
}

void AnimationSystem::gather(Engine& engine) {
    animators_.clear();
    rigBuilders_.clear();
    particles_.clear();
    trails_.clear();
    // Each one's place in the trees: scene, root, then 1 + the child index at each level, then 0
    // and its index among the object's components, so an object's own components come before its
    // children's.
    struct Placed {
        std::vector<size_t> key;
        Component* component;
    };
    std::vector<Placed> found;
    const Scene* scenes[] = {&engine.activeScene(), &engine.keptScene()};
    for (Component* c : listed()) {
        Object* o = c->objectOrNull();
        // The shared list may hold components of other engines, or ones without an object.
        if (!o || o->engine() != &engine || !c->isAlive() || !c->enabled()) continue;
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const Scene* scene = o->scene();
        const size_t sceneIndex = scene == scenes[0] ? 0 : scene == scenes[1] ? 1 : 2;
        if (sceneIndex == 2) continue;
        // The key is built from the component up to the scene, then reversed. Component 2 on child
        // 1 of root 3 in the active scene gets {0, 3, 2, 0, 2}. The 1 added to child indexes keeps
        // 0 free to mark an object's own components, which therefore sort first.
        Placed p{{}, c};
        const auto& list = o->components();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) p.key = {i, 0};
        const Object* at = o;
        for (; at->parent(); at = at->parent()) p.key.push_back(at->siblingIndex() + 1);
        p.key.push_back(at->siblingIndex());
        p.key.push_back(sceneIndex);
        std::reverse(p.key.begin(), p.key.end());
        found.push_back(std::move(p));
    }
    // Vectors compare element by element, so the scene decides first, then the root, then each
    // level below.
    std::sort(found.begin(), found.end(),
              [](const Placed& a, const Placed& b) { return a.key < b.key; });
    for (const Placed& p : found) {
        Component* comp = p.component;
        if (auto* a = dynamic_cast<Animator*>(comp))
            animators_.emplace_back(a);
        else if (auto* r = dynamic_cast<RigBuilder*>(comp))
            rigBuilders_.emplace_back(r);
        else if (auto* ps = dynamic_cast<ParticleSystem*>(comp))
            particles_.emplace_back(ps);
        else if (auto* t = dynamic_cast<TrailRenderer*>(comp))
            trails_.emplace_back(t);
    }
}

void AnimationSystem::step(Engine& engine) {
    // Components left out by gather(), such as disabled ones, join only once the structure version
    // changes.
    if (!gathered_ || engine.structureVersion() != gatheredVersion_) {
        gather(engine);
        gathered_ = true;
        gatheredVersion_ = engine.structureVersion();
    }

    const Time& time = engine.time();
    // Event handlers may switch components off; each is checked again before its step.
    for (auto& h : animators_)
        if (running(h))
            h->advance(h->updateMode == AnimatorUpdateMode::Unscaled ? time.unscaledDeltaTime
                                                                     : time.deltaTime);
    // Rig builders follow all animators, so they apply after this frame's animated values are set.
    for (auto& h : rigBuilders_)
        if (running(h)) h->apply();
    for (auto& h : particles_)
        if (running(h)) h->simulate(time.deltaTime);
    for (auto& h : trails_)
        if (running(h)) h->simulate(time.deltaTime);
}

}  // namespace engine
