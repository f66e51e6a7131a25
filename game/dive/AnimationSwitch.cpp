/*
 * Turns an animation event into a scene change by starting the routine of a SceneSwitch found
 * through a handle.
 */
#include "game/dive/AnimationSwitch.h"

#include <stdexcept>

#include "game/common/SceneLookup.h"
#include "game/dive/SceneSwitch.h"

namespace game {

DIVER_COMPONENT(AnimationSwitch);

void AnimationSwitch::describe(engine::TypeBuilder<AnimationSwitch>& t) {
    t.field("menuSwitch", &AnimationSwitch::menuSwitch)
        .method("onSwitch", &AnimationSwitch::onSwitch);
}

void AnimationSwitch::onSwitch() {
    // Checked first so that the error names the object whose field is unset.
    if (!menuSwitch)
        throw std::runtime_error("\"" + object().path() +
                                 "\": AnimationSwitch.menuSwitch is not set");
    startRoutine(needComponent<SceneSwitch>(*menuSwitch).onSwitchScene("Menu"));
}

}  // namespace game
