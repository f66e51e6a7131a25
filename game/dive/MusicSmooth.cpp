#include "game/dive/MusicSmooth.h"

#include "engine/core/Engine.h"
#include "game/dive/Statics.h"

namespace game {

DIVER_COMPONENT(MusicSmooth);
DIVER_STATICS(MusicSmooth);

void MusicSmooth::start() {
    if (isActive) {
        engine().destroy(object());
        return;
    }
    isActive = true;
    engine().dontDestroyOnLoad(object());
}

}  // namespace game
