#include "game/services/AnalyticsInit.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

DIVER_COMPONENT(AnalyticsInit);

void AnalyticsInit::start() {
    // Touches no game state, so it may run wherever the service completes the check.
    engine::Services::instance().analytics().checkAndFixDependencies([](engine::DependencyStatus) {
        engine::Services::instance().analytics().setCollectionEnabled(true);
    });
}

}  // namespace game
