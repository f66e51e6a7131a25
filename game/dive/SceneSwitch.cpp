/*
 * Sets up a launch and offers a delayed scene load. Frame rate, notifications and the adReady cap
 * are handled on every start, while the defaults, language and consent flag are set only on a
 * first one.
 */
#include "game/dive/SceneSwitch.h"

#include "engine/core/Engine.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemInfo.h"
#include "game/common/HeldBackLoad.h"
#include "game/common/Profile.h"
#include "game/services/GDPRActivator.h"

namespace game {

DIVER_COMPONENT(SceneSwitch);

void SceneSwitch::describe(engine::TypeBuilder<SceneSwitch>& t) {
    t.field("loadingOBJ", &SceneSwitch::loadingOBJ);
}

std::span<const FirstStartValue> SceneSwitch::firstStartDefaults() {
    return Profile::firstStartDefaults();
}

int SceneSwitch::languageIndex(const std::string& code) {
    if (code == "de") return 5;
    if (code == "fr") return 4;
    if (code == "it") return 3;
    if (code == "es") return 2;
    if (code == "pt") return 1;
    // An unlisted code falls back to 0, the same index as any other unknown language.
    return 0;
}

void SceneSwitch::start() {
    engine::Services::instance().notifications().cancelAllDisplayed();
    engine::time().targetFrameRate = 60;
    Profile profile;
    // Brings a stored value of 4 or more back to 3; lower values stay.
    if (profile.adReady() >= 4) profile.setAdReady(3);
    if (profile.firstStart() != 0) return;
    profile.writeFirstStart();
    // Follows the defaults, so none of them can overwrite the detected language.
    profile.setLanguage(languageIndex(engine::SystemInfo::language()));
    GDPRActivator::showGDPR = true;
}

engine::Routine SceneSwitch::onSwitchScene(std::string sceneName) {
    auto load = engine().loadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    if (loadingOBJ) loadingOBJ->setActive(true);
    co_await awaitHeldBackLoad(load, false);
}

}  // namespace game
