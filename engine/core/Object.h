#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;
class Object;

// The rest of an object built on first use: until then the object stands in with its name and
// active flag only, and shows no components and no children.
class DeferredBuild {
  public:
    virtual ~DeferredBuild() = default;
    virtual void build(Object& into) = 0;
};

// A named node of a scene: tag, active flag, transform, ordered children and components.
class Object : public Lifetime {
  public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const {
        ensureBuilt();
        return tag_;
    }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        if (activeEpoch_ != hierarchyEpoch_) cacheActive();
        return activeInHierarchy_;
    }
    void setActive(bool active);

    Transform& transform() {
        ensureBuilt();
        return transform_;
    }
    const Transform& transform() const {
        ensureBuilt();
        return transform_;
    }

    Object* parent() const { return parent_; }
    Scene* scene() const;
    Engine* engine() const { return engine_; }
    size_t childCount() const {
        ensureBuilt();
        return children_.size();
    }
    Object* child(size_t index) const;
    const std::vector<std::unique_ptr<Object>>& children() const {
        ensureBuilt();
        return children_;
    }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    // Relative path lookup ("Label/Stars"); finds inactive objects too; nullptr on a miss.
    Object* find(std::string_view path) const;
    // Changes whenever an object below this one is added, taken away or destroyed, renamed or
    // reordered: what a path from here finds, and the objects found, stand while it holds.
    uint64_t treeVersion() const { return treeVersion_; }
    // Path from the scene root, for messages.
    std::string path() const;
    bool isChildOf(const Object& ancestor) const;

    // Takes ownership; keepWorldPose keeps the world position, rotation and scale.
    Object& addChild(std::unique_ptr<Object> child, bool keepWorldPose = false);
    Object& createChild(std::string name);
    void setParent(Object* newParent, bool keepWorldPose = true);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(
            addComponent(std::make_unique<T>(std::forward<Args>(args)...), frameHooksOf<T>()));
    }
    // hooks: the frame hooks the component's type overrides (frameHooksOf), when known.
    Component& addComponent(std::unique_ptr<Component> component, uint8_t hooks = AllFrameHooks);
    const std::vector<std::unique_ptr<Component>>& components() const {
        ensureBuilt();
        return components_;
    }

    // Everything that looks at the object's parts builds a deferred object first; activating it
    // does too. Only an inactive object whose name is known without its data may be deferred.
    void deferBuild(std::unique_ptr<DeferredBuild> build) { deferred_ = std::move(build); }
    // The build still to run; nullptr once built, or for an object never deferred.
    DeferredBuild* deferredBuild() const { return deferred_.get(); }
    // Moves another object's tag, local pose, components and children here: how a deferred
    // object receives what was built for it.
    void takeParts(Object& from);
    // Changes whenever any object anywhere is shown, hidden, made, moved or destroyed.
    static uint64_t hierarchyEpoch() { return hierarchyEpoch_; }
    void ensureBuilt() const {
        if (deferred_) buildDeferred();
    }

    template <class T>
    T* getComponent() const {
        ensureBuilt();
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        ensureBuilt();
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects included unless asked otherwise.
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children())
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Calls fn on this object and every descendant, depth first.
    template <class Fn>
    void forEach(Fn&& fn) {
        fn(*this);
        for (size_t i = 0; i < childCount(); ++i) children_[i]->forEach(fn);
    }

    bool isDestroyed() const { return destroyed_; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class Transform;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        ensureBuilt();
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    // Every change of an active flag or a parent starts a new epoch; each object keeps what it
    // read in the last one, so the per-frame activity checks do not walk up to the root.
    static void hierarchyChanged() { ++hierarchyEpoch_; }
    void cacheActive() const;
    void buildDeferred() const;
    // What is built so far, for the engine's own walks (teardown, moves): a deferred object
    // holds nothing yet, and building it there would only be thrown away.
    template <class Fn>
    void forEachBuilt(Fn&& fn) {
        fn(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachBuilt(fn);
    }

    std::unique_ptr<Object> detach();
    void attachTo(Engine* engine, Scene* scene);
    void propagateActivation(bool wasActive);
    void tellMoved();  // the components of the subtree, of a new parent
    // Its children or an object below them changed: a new tree version up to the root.
    void childrenChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    size_t rootIndex_ = 0;  // its place among its scene's roots, while it is one
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::unique_ptr<DeferredBuild> deferred_;
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeInHierarchy_ = false;
    uint64_t treeVersion_ = 0;
    static inline uint64_t hierarchyEpoch_ = 1;
};

}  // namespace engine
