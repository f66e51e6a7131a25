#include "game/dive/SceneSwitch.h"

#include "engine/core/Engine.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "game/common/HeldBackLoad.h"
#include "game/services/GDPRActivator.h"

namespace game {

DIVER_COMPONENT(SceneSwitch);

void SceneSwitch::describe(engine::TypeBuilder<SceneSwitch>& t) {
    t.field("loadingOBJ", &SceneSwitch::loadingOBJ);
}

namespace {

constexpr FirstStartValue kDefaults[] = {
    {"Coins", false, 0},         {"Diamonds", false, 0},   {"Chests", false, 0},
    {"Level", false, 0},         {"LevelLength", true, 0}, {"JumpPower", false, 1},
    {"RotationSpeed", false, 1}, {"GripSpeed", false, 1},  {"Flexibility", false, 1},
    {"Graphics", false, 1},      {"Music", false, 1},      {"Sounds", false, 1},
    {"Notification", false, 1},  {"Arrow Help", false, 0}, {"Gender", false, 1},
    {"HatHair", false, 0},       {"OutfitHair", false, 0}, {"Hair", false, 52},
    {"Hair52", false, 1},        {"Hair53", false, 1},     {"Hair54", false, 1},
    {"HairColor", false, 1},     {"Outfit", false, 87},    {"Outfit87", false, 1},
    {"Outfit88", false, 1},      {"SkinColor", false, 1},  {"Hat", false, 0},
    {"Hat0", false, 1},          {"Trick", false, 0},      {"Trick0", false, 1},
};

}  // namespace

std::span<const FirstStartValue> SceneSwitch::firstStartDefaults() {
    return kDefaults;
}

int SceneSwitch::languageIndex(const std::string& code) {
    if (code == "de") return 5;
    if (code == "fr") return 4;
    if (code == "it") return 3;
    if (code == "es") return 2;
    if (code == "pt") return 1;
    return 0;
}

void SceneSwitch::start() {
    engine::Services::instance().notifications().cancelAllDisplayed();
    engine::time().targetFrameRate = 60;
    engine::Prefs& prefs = engine::Prefs::instance();
    if (prefs.getInt("ADReady") >= 4) prefs.setInt("ADReady", 3);
    if (prefs.getInt("FirstStart") != 0) return;
    for (const FirstStartValue& d : kDefaults) {
        if (d.isFloat)
            prefs.setFloat(d.key, static_cast<float>(d.value));
        else
            prefs.setInt(d.key, d.value);
    }
    prefs.setInt("Language", languageIndex(engine::SystemInfo::language()));
    GDPRActivator::showGDPR = true;
}

engine::Routine SceneSwitch::onSwitchScene(std::string sceneName) {
    auto load = engine().loadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    if (loadingOBJ) loadingOBJ->setActive(true);
    co_await awaitHeldBackLoad(load, false);
}

}  // namespace game
