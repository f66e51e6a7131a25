/*
 * Does the waiting in a routine, so start returns at once; the whole object goes afterwards, not
 * just this component.
 */
#include "game/common/FadeIn.h"

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

DIVER_COMPONENT(FadeIn);

void FadeIn::start() {
    startRoutine(fadeOut());
}

engine::Routine FadeIn::fadeOut() {
    co_await engine::gameSeconds(0.5);
    engine().destroy(object());
}

}  // namespace game
