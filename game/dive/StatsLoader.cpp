/*
 * Prepares the scene when its canvas wakes, then keeps the top bar in step with the profile.
 * Coins, diamonds and level progress are stored in Profile, not here, so the add methods write
 * there first and then redraw from it. The map position is kept in statics, which outlive the
 * canvas and let a newly loaded "Menu" return to the last level list.
 */
#include "game/dive/StatsLoader.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/MapWords.h"
#include "game/common/NumberText.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/menu/LanguageLoader.h"
#include "game/menu/MapsButton.h"
#include "game/menu/RewardNotes.h"
#include "game/services/ADLoader.h"

namespace game {

DIVER_STATICS(StatsLoader);
DIVER_COMPONENT(StatsLoader);

void StatsLoader::resetStatics() {
    mapOpen.reset();
    mapY = 0.0f;
    map2Y = 0.0f;
}

void StatsLoader::describe(engine::TypeBuilder<StatsLoader>& t) {
    t.field("coinsOBJ", &StatsLoader::coinsOBJ)
        .field("diamondOBJ", &StatsLoader::diamondOBJ)
        .field("levelOBJ", &StatsLoader::levelOBJ);
}

namespace {

// An unset handle throws with the field's name, so a wiring mistake in the scene can be traced to
// its field.
engine::Text& textOf(const engine::Handle<engine::Object>& obj, const char* field) {
    if (!obj) throw std::runtime_error(std::string("StatsLoader.") + field + " is not set");
    return needComponent<engine::Text>(*obj);
}

}  // namespace

// The balances and level are drawn before the scene is told apart, because both kinds of scene
// show the top bar. The time scale returns to 1 here, so a scene left while paused does not freeze
// the next one.
void StatsLoader::awake() {
    engine::Time& time = engine::time();
    time.targetFrameRate = 60;
    time.timeScale = 1.0f;
    time.multiTouchEnabled = false;
    updateMoney();
    updateLevel();
    if (engine().activeSceneName() == "Menu") {
        time.sleepTimeout = engine::Time::systemSetting;
        if (engine::Object* music = engine().findWithTag("Music")) {
            auto* source = music->getComponent<engine::AudioSource>();
            // Music that is already audible is left alone; only a source at volume 0 gets
            // "MusicOn".
            if (source && source->volume == 0.0f) playMusic("MusicOn");
        }
        if (ADLoader* ads = ADLoader::find()) ads->RemoveBanner();
        reopenLastMap();
    } else {
        time.sleepTimeout = engine::Time::neverSleep;
        playMusic("MusicOff");
    }
    startRoutine(setMixer());
}

// Needs mapOpen to name one of mapWords. Unset or unknown, it returns before touching any panel,
// and the menu opens normally.
void StatsLoader::reopenLastMap() {
    if (!mapOpen) return;
    const auto word = std::find(mapWords.begin(), mapWords.end(), *mapOpen);
    if (word == mapWords.end()) return;
    engine::Object& mapMenu = need(object(), "MapMenu");
    mapMenu.setActive(true);
    engine::Object& mapList = need(mapMenu, "Label/MapLabel");
    engine::Object& mapContent = need(mapList, "ScrollRect/Content");
    // The back button takes the sprite that the map list's MapsButton holds, as a level list is
    // now showing.
    need<engine::Image>(mapMenu, "BackButton").sprite =
        needComponent<MapsButton>(mapContent).backSprite;
    mapList.setActive(false);
    engine::Object& levelList = need(mapMenu, "Label/" + std::string(*word) + "Label");
    levelList.setActive(true);
    // Two scroll positions are restored: map2Y for the list of maps, now hidden, and mapY for the
    // level list on top of it.
    needComponent<engine::RectTransform>(mapContent).anchoredPosition = {0.0f, map2Y};
    need<engine::RectTransform>(levelList, "ScrollRect/Content").anchoredPosition = {0.0f, mapY};
}

void applyMixerSettings() {
    engine::AudioSystem* audio = engine::AudioSystem::current();
    // Without an audio system there is no mixer to set, and the settings stay in the profile.
    if (!audio) return;
    engine::Prefs& prefs = engine::Prefs::instance();
    const float silent = engine::AudioMixer::silentDecibels;
    audio->mixer().setFloat(
        "Sounds", Profile(prefs).switchValue(Profile::Switch::sounds) != 0 ? 0.0f : silent);
    audio->mixer().setFloat(
        "Music", Profile(prefs).switchValue(Profile::Switch::music) != 0 ? 0.0f : silent);
}

engine::Routine StatsLoader::setMixer() {
    co_await engine::nextFrame();
    applyMixerSettings();
}

void StatsLoader::addCoins(int coins) {
    Profile().addCoins(coins);
    updateMoney();
}

void StatsLoader::addDiamonds(int diamonds) {
    Profile().addDiamonds(diamonds);
    updateMoney();
}

void StatsLoader::updateMoney() {
    Profile profile;
    const int coins = profile.coins();
    const int diamonds = profile.diamonds();
    textOf(coinsOBJ, "coinsOBJ").text = convertNumb(coins);
    textOf(diamondOBJ, "diamondOBJ").text = convertNumb(diamonds);
}

// Works on the saved bar, point by point. With the bar at 0.9975 and 3 points, the first empties
// it and raises the level, and the other two bring it to 0.01. At level 100 the bar still empties
// but the level stays. Zero or negative points only redraw.
void StatsLoader::addLevel(int levelLength) {
    Profile profile;
    for (int i = 0; i < levelLength; ++i) {
        const float bar = profile.levelLength();
        if (bar > 0.995f) {
            profile.setLevelLength(0.0f);
            const int level = profile.level();
            if (level < 100) profile.setLevel(level + 1);
        } else {
            profile.setLevelLength(bar + 0.005f);
        }
    }
    updateLevel();
}

void StatsLoader::updateLevel() {
    Profile profile;
    // The level word of the chosen language, so the top bar never shows a second language.
    const int level = profile.level();
    // Without a word for the chosen language, level 12 reads "LEVEL 12".
    textOf(levelOBJ, "levelOBJ").text =
        levelWithWord(level).value_or("LEVEL " + std::to_string(level));
    need<engine::Image>(needParent(*levelOBJ), "Label/Label (1)").fillAmount =
        profile.levelLength();
    // The notes and the map list belong to the menu, so a level stops here. Each of them is
    // optional and is skipped when its object or component is absent.
    if (engine().activeSceneName() != "Menu") return;
    if (engine::Object* chest = object().find("ChestButton"))
        if (auto* note = chest->getComponent<ChestNote>()) note->onUpdateNote();
    if (engine::Object* quest = object().find("QuestButton"))
        if (auto* note = quest->getComponent<QuestNote>()) note->onUpdateNote();
    if (engine::Object* maps = object().find("MapMenu/Label/MapLabel"))
        if (auto* loader = maps->getComponent<MapLoader>()) loader->onLoadMaps();
}

std::string StatsLoader::convertNumb(int coins) {
    return numberText(coins);
}

}  // namespace game
