/*
 * Activating the holder's object is what starts the ads, through its onEnable. While the question
 * is open it is left alone, and GDPRManager activates it after the answer.
 */
#include "game/services/GDPRActivator.h"

#include "game/common/Statics.h"
#include "game/services/ADLoader.h"

namespace game {

bool GDPRActivator::showGDPR = false;

DIVER_STATICS(GDPRActivator);
DIVER_COMPONENT(GDPRActivator);

void GDPRActivator::describe(engine::TypeBuilder<GDPRActivator>& t) {
    t.field("gdprOBJ", &GDPRActivator::gdprOBJ);
}

void GDPRActivator::awake() {
    adOBJ = ADLoader::holder();
    if (showGDPR) {
        if (gdprOBJ) gdprOBJ->setActive(true);
    } else if (adOBJ) {
        adOBJ->setActive(true);
    }
}

}  // namespace game
