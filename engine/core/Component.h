#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Events.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class Object;
class Transform;
class Engine;

// The per-frame hooks a component may override; the frame visits each hook's own list.
enum FrameHook : uint8_t { UpdateHook = 1, LateUpdateHook = 2, AllFrameHooks = 3 };

// Behaviour attached to an object. Every hook is optional; the engine calls them in frame order.
class Component : public Lifetime {
  public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    // Null until the component is added to an object.
    Object* objectOrNull() const { return object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}

    // Contacts, dispatched after each physics step.
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // Pointer events from the UI event system, and the per-frame call while selected.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onUpdateSelected() {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    // The pointer events this component handles (PointerEvent::Kind bits); the event system sends
    // each event to the nearest object up the hierarchy that handles its kind.
    virtual unsigned pointerEvents() const { return 0; }

    virtual void onApplicationPause(bool /*paused*/) {}

    // Routines run on the engine's scheduler until done, stopped, or the object is deactivated.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

  private:
    friend class Object;
    friend class Engine;

    // Its object, or one above it, has a new parent.
    virtual void hierarchyMoved() {}

    Object* object_ = nullptr;
    uint8_t hooks_ = AllFrameHooks;  // the FrameHook bits its type overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered without a matching onDisable
    bool destroyed_ = false;
};

// The frame hooks T overrides, known from its type. A hook that cannot be looked at from here (a
// private or overloaded override) counts as overridden.
template <class T>
constexpr uint8_t frameHooksOf() {
    using Plain = void (Component::*)();
    uint8_t h = 0;
    if constexpr (requires { &T::update; }) {
        if constexpr (!std::is_same_v<decltype(&T::update), Plain>) h |= UpdateHook;
    } else {
        h |= UpdateHook;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Plain>) h |= LateUpdateHook;
    } else {
        h |= LateUpdateHook;
    }
    return h;
}

}  // namespace engine
