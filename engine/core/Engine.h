#pragma once

#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Owns the scenes, the systems and the frame loop. One engine is current at a time.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull() { return current_; }
    void makeCurrent() { current_ = this; }

    Time& time() { return time_; }
    WallClock& clock() { return clock_; }
    // The frame running now; between frames (scripted input, app pause), the next one.
    int currentFrame() const { return inFrame_ ? time_.frameCount : time_.frameCount + 1; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }

    // One frame of the loop; dt is the unscaled frame time (1/60 headless).
    void frame(float unscaledDt);

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return kept_; }
    const std::string& activeSceneName() const { return active_->name(); }
    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }
    bool hasScene(const std::string& name) const;
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoad> loadScene(const std::string& name) { return loadSceneAsync(name); }
    // Makes a built scene active now (tests and the loader).
    void activateScene(std::unique_ptr<Scene> scene);
    // Keeps a root object across scene loads.
    void dontDestroyOnLoad(Object& object);

    // Objects.
    Object& createObject(std::string name);
    void destroy(Object& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // First active object with the tag, in the active scene, then the kept objects.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // "Root/Child" path in the active scene, then the kept objects.
    Object* find(std::string_view path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const Scene* s : {static_cast<const Scene*>(active_.get()), &kept_})
            for (auto& r : s->roots())
                if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Systems run in the order they were added.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Changes whenever an object or component is added, destroyed, switched on or off or moved
    // in the hierarchy, so systems can keep lists between frames.
    uint64_t structureVersion() const { return structureVersion_; }
    void touchStructure() { ++structureVersion_; }

    // App pause and resume, as the platform reports them.
    void sendApplicationPause(bool paused);

    // Hooks for Object and Component.
    void activateTree(Object& object);
    void deactivateTree(Object& object);
    void componentAdded(Component& component);
    void componentEnabledChanged(Component& component);

  private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<System> system;
    };
    struct PendingDestroy {
        Handle<Object> object;
        Handle<Component> component;
        double at = 0.0;
    };

    void runSystems(Phase phase);
    void startPending();
    void processLoads();
    void processDestroys(bool all);
    void destroyNow(Object& object);
    void destroyNow(Component& component);
    void unloadScene(Scene& scene);
    void goLive(Component& component);
    void compactLive();
    void buryDestroyed();

    static inline Engine* current_ = nullptr;
    Time time_;
    WallClock clock_;
    Random random_;
    Input input_;
    RoutineScheduler routines_;
    std::vector<Entry> systems_;
    SceneSource* source_ = nullptr;
    std::unique_ptr<Scene> active_;
    Scene kept_{"DontDestroyOnLoad"};
    std::deque<std::shared_ptr<SceneLoad>> loads_;
    std::vector<Component*> live_;  // awoken components, in the order they woke
    // The ones of live_ whose type overrides update or lateUpdate, in the same order.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<PendingDestroy> destroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at the end of the batch
    bool liveDirty_ = false;
    bool inFrame_ = false;
    uint64_t structureVersion_ = 0;
};

// Short forms for game code.
inline Time& time() {
    return Engine::current().time();
}
inline Input& input() {
    return Engine::current().input();
}
inline WallClock& wallClock() {
    return Engine::current().clock();
}
inline Random& random() {
    return Engine::current().random();
}

}  // namespace engine
