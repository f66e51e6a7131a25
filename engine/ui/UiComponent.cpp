#include "engine/ui/UiComponent.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void UiComponent::onEnable() {
    ++version_;
    if (role_ == Role::Canvas) ++liveCanvases_;
}

void UiComponent::onDisable() {
    ++version_;
    if (role_ == Role::Canvas) --liveCanvases_;
    // A component switched off by itself is not its object leaving; one still enabled here is
    // disabled because its object is being hidden or destroyed.
    if (!enabled()) return;
    if (Engine* e = object().engine())
        if (auto* events = e->system<EventSystem>()) events->objectLeaving(object());
}

void UiComponent::onDestroy() {
    ++version_;
}

}  // namespace engine
