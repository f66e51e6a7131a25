/*
 * Runs the frame as a fixed sequence of phases and delivers the lifecycle calls of components.
 * Scene loads and destroys are queued on request and carried out at set points: loads at the start
 * of a frame, destroys at its end. Objects live in the active scene, which a load replaces, or in
 * the kept scene, which lasts as long as the engine. Components that have woken are listed by raw
 * pointer in live_ and the two hook lists, so these must be compacted before destroyed components
 * are freed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace engine {

Engine::Engine() : active_(std::make_unique<Scene>("")) {
    active_->engine_ = this;
    kept_.engine_ = this;
    current_ = this;
}

Engine::~Engine() {
    current_ = this;  // components torn down below may still ask for the engine
    routines_.stopAll();
    unloadScene(*active_);
    unloadScene(kept_);
    // Systems go after both scenes, so the onDisable and onDestroy calls made while unloading can
    // still reach them.
    systems_.clear();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

void Engine::frame(float unscaledDt) {
    current_ = this;
    inFrame_ = true;
    time_.advance(unscaledDt);
    clock_.advance(unscaledDt);
    routines_.setClock(time_.frameCount, time_.time, clock_.seconds());
    // Before startPending(), so a scene activated here gets its first start and update in this
    // same frame.
    processLoads();
    runSystems(Phase::Input);
    runSystems(Phase::Pointer);
    startPending();
    // The count is taken up front, so components that go live during the updates wait for the next
    // frame. The second bound is there because destroying a component at once shortens the list. A
    // component woken by a start() is already listed but not started, and is passed over.
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
    routines_.resumeFrame(time_.frameCount, time_.time, clock_.seconds());
    runSystems(Phase::Physics);
    runSystems(Phase::Animation);
    const size_t m = lateUpdaters_.size();
    for (size_t i = 0; i < m && i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
    runSystems(Phase::Draw);
    routines_.resumeEndOfFrame(time_.frameCount);
    runSystems(Phase::Commit);
    // Destroys come after Draw and Commit, so an object destroyed during an update is still there
    // for the rest of its frame.
    processDestroys(false);
    compactLive();
    input_.endFrame();
    inFrame_ = false;
}

void Engine::runSystems(Phase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->run(phase, *this);
}

void Engine::startPending() {
    // Start may add components; those start next frame.
    std::vector<Handle<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& h : batch) {
        Component* c = h.get();
        if (!c || c->started_) continue;
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        } else {
            // Inactive or disabled components stay in the queue and are looked at again each frame
            // until they can start.
            pendingStart_.push_back(h);
        }
    }
}

bool Engine::hasScene(const std::string& name) const {
    return source_ && source_->hasScene(name);
}

// Only queues the request. The caller follows it through the returned record, which processLoads()
// fills in.
std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    loads_.push_back(load);
    return load;
}

// Takes loads in the order they were asked for. A failed load is marked done with its error and
// the next one is tried in the same frame; a successful one ends the call.
void Engine::processLoads() {
    while (!loads_.empty()) {
        auto load = loads_.front();
        if (!load->built && load->error.empty()) {
            try {
                if (!source_) throw std::runtime_error("no scene source is installed");
                if (!source_->hasScene(load->sceneName))
                    throw std::runtime_error("unknown scene \"" + load->sceneName + "\"");
                load->built = source_->buildScene(load->sceneName);
                load->progress = 0.9f;
            } catch (const std::exception& ex) {
                load->error = ex.what();
                std::cerr << "scene load failed: " << ex.what() << "\n";
                load->done = true;
                loads_.pop_front();
                continue;
            }
        }
        // The built scene stays in its record at progress 0.9 and is not built again. Loads behind
        // it wait until activation is allowed.
        if (!load->allowSceneActivation) return;
        // Off the queue before activation, because activation runs component code that may queue
        // further loads.
        loads_.pop_front();
        activateScene(std::move(load->built));
        load->progress = 1.0f;
        load->done = true;
        return;  // one activation per frame
    }
}

// The old scene is torn down completely before the new one takes its place, so its onDestroy calls
// run while it is still the active scene.
void Engine::activateScene(std::unique_ptr<Scene> scene) {
    unloadScene(*active_);
    active_ = std::move(scene);
    active_->engine_ = this;
    // All roots are attached before the first one wakes. The separate list is walked because
    // awake() may add or remove roots, which would disturb a loop over the scene's own list.
    std::vector<Object*> roots;
    for (auto& r : active_->roots()) {
        r->attachTo(this, active_.get());
        roots.push_back(r.get());
    }
    for (Object* r : roots)
        if (r->activeSelf() && !r->isDestroyed()) activateTree(*r);
    for (auto& s : systems_) s.system->sceneActivated(*active_);
}

void Engine::unloadScene(Scene& scene) {
    // destroyNow() detaches each root from the scene, so the loop runs over a copy of the
    // pointers.
    std::vector<Object*> roots;
    for (auto& r : scene.roots()) roots.push_back(r.get());
    for (Object* r : roots) destroyNow(*r);
    scene.roots_.clear();
    scene.holes_ = 0;
    buryDestroyed();
}

void Engine::dontDestroyOnLoad(Object& object) {
    ++structureVersion_;
    Object* root = &object;
    // Ownership moves between scenes root by root, so a child is first taken out of its parent and
    // then moves with everything below it.
    if (root->parent()) root->setParent(nullptr, true);
    Scene* from = root->scene();
    if (!from || from == &kept_) return;
    std::unique_ptr<Object> owned = from->removeRoot(*root);
    if (!owned) return;
    owned->scene_ = &kept_;
    owned->parent_ = nullptr;
    Object::hierarchyChanged();
    kept_.pushRoot(std::move(owned));
}

Object& Engine::createObject(std::string name) {
    return active_->addRoot(std::make_unique<Object>(std::move(name)));
}

// Takes effect at the end of the first frame whose time has reached the due time: asked for at
// 10.0 with a delay of 0.5, that is the first frame at 10.5 or later. With no delay it is the
// current frame's end. The handle lets the object go earlier by another way.
void Engine::destroy(Object& object, float delaySeconds) {
    destroys_.push_back({Handle<Object>(&object), {}, time_.time + delaySeconds});
}

void Engine::destroy(Component& component) {
    destroys_.push_back({{}, Handle<Component>(&component), time_.time});
}

void Engine::processDestroys(bool all) {
    // Due entries are moved out before the first destroy, because onDisable and onDestroy may call
    // destroy() and grow the queue. Such new entries wait for the next call, even with a delay of
    // zero.
    std::vector<PendingDestroy> due;
    auto keep = std::partition(destroys_.begin(), destroys_.end(),
                               [&](const PendingDestroy& d) { return !all && d.at > time_.time; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(destroys_.end()));
    destroys_.erase(keep, destroys_.end());
    for (auto& d : due) {
        if (Object* o = d.object.get()) destroyNow(*o);
        if (Component* c = d.component.get()) destroyNow(*c);
    }
    buryDestroyed();
}

// The order matters: compactLive() reads destroyed_ through the listed pointers, so the components
// must still be in memory until it is done.
void Engine::buryDestroyed() {
    compactLive();
    graveyard_.clear();
}

void Engine::destroyNow(Component& c) {
    ++structureVersion_;
    if (c.destroyed_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    // A component that never woke gets no onDestroy.
    if (c.awoken_) c.onDestroy();
    routines_.stopOwner(&c);
    c.destroyed_ = true;
    c.endLife();
    liveDirty_ = true;
    // Must come before the erase below, which frees the component while the lists would still
    // point to it.
    compactLive();
    Object& o = c.object();
    auto& list = o.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::destroyNow(Object& object) {
    ++structureVersion_;
    if (object.destroyed_) return;
    // Deactivating first gives the whole tree its onDisable calls before the first onDestroy.
    if (object.activeInHierarchy()) deactivateTree(object);
    object.forEachBuilt([&](Object& o) {
        for (auto& c : o.components_) {
            if (c->destroyed_) continue;
            if (c->awoken_) c->onDestroy();
            routines_.stopOwner(c.get());
            c->destroyed_ = true;
            c->endLife();
        }
        o.destroyed_ = true;
        o.endLife();
    });
    // Freed once the live list has forgotten its components, after the whole batch: one pass
    // over the list for any number of objects.
    liveDirty_ = true;
    if (std::unique_ptr<Object> owned = object.detach()) graveyard_.push_back(std::move(owned));
}

// live_ takes every woken component; the hook lists take those whose hook bits ask for them, so a
// component with neither hook costs nothing in the update loops.
void Engine::goLive(Component& c) {
    live_.push_back(&c);
    if (c.hooks_ & UpdateHook) updaters_.push_back(&c);
    if (c.hooks_ & LateUpdateHook) lateUpdaters_.push_back(&c);
}

void Engine::compactLive() {
    if (!liveDirty_) return;
    // remove_if keeps the order of the rest, so update order does not change when something is
    // destroyed.
    for (auto* list : {&live_, &updaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](Component* c) { return !c || c->destroyed_; }),
                    list->end());
    liveDirty_ = false;
}

Object* Engine::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    for (const Scene* s : {static_cast<const Scene*>(active_.get()), &kept_}) {
        for (auto& r : s->roots()) {
            std::vector<Object*> stack{r.get()};
            while (!stack.empty() && !found) {
                Object* o = stack.back();
                stack.pop_back();
                // Skipping an object here also skips everything below it, since its children are
                // never pushed.
                if (!o->activeSelf() || o->isDestroyed()) continue;
                if (o->tag() == tag) found = o;
                // Pushed last to first, so the first child is popped first and the search runs
                // depth first in child order.
                for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
            }
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const Scene* s : {static_cast<const Scene*>(active_.get()), &kept_})
        for (auto& r : s->roots())
            if (r->activeSelf())
                r->forEachBuilt([&](Object& o) {
                    // The root's own flag says nothing about deeper objects, so each one is tested
                    // for being active in the hierarchy.
                    if (o.activeInHierarchy() && !o.isDestroyed() && o.tag() == tag)
                        out.push_back(&o);
                });
    return out;
}

Object* Engine::find(std::string_view path) const {
    if (Object* o = active_->find(path)) return o;
    return kept_.find(path);
}

// Unlike the update loops this does not ask for started_, so a component that is awake but still
// waiting for start() hears of the pause too.
void Engine::sendApplicationPause(bool paused) {
    const size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->isActiveAndEnabled()) c->onApplicationPause(paused);
    }
}

// Wakes and enables the components of an object in order, then goes down into its children, so a
// parent is ready before them. Each component gets awake() and onEnable() before the next one is
// looked at. On a later activation awoken_ holds back awake(), and onEnable() alone is repeated.
void Engine::activateTree(Object& object) {
    ++structureVersion_;
    if (object.destroyed_ || !object.activeInHierarchy()) return;
    object.ensureBuilt();
    // Indexed, with the size read anew each time, because awake() and onEnable() may add
    // components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_ || !object.activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call, so that a nested activation from inside awake() does not wake
            // the component twice.
            c->awoken_ = true;
            goLive(*c);
            pendingStart_.push_back(Handle<Component>(c));
            c->awake();
        }
        // Asked again because awake() may have disabled or destroyed the component, switched its
        // object off, or already caused its onEnable.
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && object.activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        Object* ch = object.children_[i].get();
        if (ch->active_) activateTree(*ch);
    }
}

void Engine::deactivateTree(Object& object) {
    ++structureVersion_;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        // Also for disabled components, whose routines would otherwise run on.
        routines_.stopOwner(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        Object* ch = object.children_[i].get();
        if (ch->active_) deactivateTree(*ch);
    }
}

void Engine::componentAdded(Component& c) {
    ++structureVersion_;
    Object& o = c.object();
    // On an object that is not live or not active nothing is called yet; activateTree() wakes the
    // component when the object becomes active.
    if (!o.scene() || !o.scene()->isLive() || !o.activeInHierarchy()) return;
    c.awoken_ = true;
    goLive(c);
    pendingStart_.push_back(Handle<Component>(&c));
    c.awake();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Engine::componentEnabledChanged(Component& c) {
    ++structureVersion_;
    Object& o = c.object();
    if (!c.awoken_ || !o.activeInHierarchy() || c.destroyed_) return;
    // enabledCalled_ keeps the calls paired. If awake() disables its own component, onEnable has
    // not been delivered, so neither branch runs and no stray onDisable is sent.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

}  // namespace engine
