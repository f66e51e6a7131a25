/*
 * Links a component to its object and engine: switching it on or off is reported to the engine,
 * and routines go to the engine's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

// Without an object or its engine this falls back to the current engine, which throws if there is
// none.
Engine& Component::engine() const {
    return object_ && object_->engine() ? *object_->engine() : Engine::current();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (object_ && object_->engine()) object_->engine()->componentEnabledChanged(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // 0 means nothing was started; stopRoutine ignores it.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return 0;
    return engine().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineId id) {
    if (id) engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    engine().routines().stopOwner(this);
}

}  // namespace engine
