#include "game/dive/MusicSmooth.h"

#include "engine/core/Engine.h"
#include "game/common/Statics.h"

namespace game {

DIVER_COMPONENT(MusicSmooth);
DIVER_STATICS(MusicSmooth);

void MusicSmooth::awake() {
    // A copy goes as soon as its scene arrives, so no lookup by the tag ever reaches it.
    if (isActive) removeCopy();
}

void MusicSmooth::start() {
    if (isActive) {
        removeCopy();
        return;
    }
    isActive = true;
    engine().dontDestroyOnLoad(object());
}

void MusicSmooth::removeCopy() {
    object().setActive(false);
    engine().destroy(object());
}

}  // namespace game
