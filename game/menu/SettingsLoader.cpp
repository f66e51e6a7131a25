/*
 * Draws the settings panel from the stored profile and carries out presses on its rows.
 * SettingsLoader sets the switches and the language flag at start and answers the back key.
 * SettingsButtons serves one row, picked by its object's name, and updates display, mixer and
 * profile itself without asking the loader to redraw. The addresses of the two web pages come from
 * a JSON file and are checked as they are read.
 */
#include "game/menu/SettingsLoader.h"

#include <map>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/WebAddress.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/DataError.h"
#include "engine/ui/Image.h"
#include "game/common/FolderCache.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/Language.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/MenuData.h"

namespace game {

DIVER_COMPONENT(SettingsLoader);
DIVER_COMPONENT(SettingsButtons);

void SettingsLoader::describe(engine::TypeBuilder<SettingsLoader>& t) {
    t.optionalField("audioOBJ", &SettingsLoader::audioOBJ)
        .field("engFlag", &SettingsLoader::engFlag)
        .field("portFlag", &SettingsLoader::portFlag)
        .field("spanFlag", &SettingsLoader::spanFlag)
        .field("italFlag", &SettingsLoader::italFlag)
        .field("frenchFlag", &SettingsLoader::frenchFlag)
        .field("gerFlag", &SettingsLoader::gerFlag);
}

void SettingsButtons::describe(engine::TypeBuilder<SettingsButtons>& t) {
    describeButton(t);
    t.field("gdprOBJ", &SettingsButtons::gdprOBJ).field("blur2", &SettingsButtons::blur2);
}

// Sets both halves each time, so the result does not depend on how the scene left them.
void showSwitch(engine::Object& row, bool on) {
    need(row, "Switch/On").setActive(on);
    need(row, "Switch/Off").setActive(!on);
}

namespace {

MenuPages readPages(const std::string& dataDir) {
    const std::string file = dataDir + "/menu/settings.json";
    const auto j = readDataJson(file);
    MenuPages pages;
    std::vector<engine::DataProblem> problems;
    // Checks both addresses before throwing, so one error can name both.
    for (auto [key, out] : {std::pair{"privacyPolicy", &pages.privacyPolicy},
                            std::pair{"termsAndConditions", &pages.termsAndConditions}}) {
        // The order matters: the text is taken out only once the key is known to hold a string, as
        // get would throw on another type.
        if (!j.is_object() || !j.contains(key) || !j[key].is_string() ||
            !engine::isWebAddress(j[key].get<std::string>())) {
            problems.push_back({file, "", key, "expected an http or https address"});
            continue;
        }
        *out = j[key].get<std::string>();
    }
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return pages;
}

// The value itself is not used; initializing it hands the check over. readPages' result is dropped
// there, since only its exception counts.
const bool settingsLoaderChecked =
    checkOnValidate("menu/settings.json", [](const std::string& dir) { readPages(dir); });

// On means 0 decibels, which leaves the level unchanged. Without a current audio system the call
// does nothing.
void setMixer(const char* name, bool on) {
    if (engine::AudioSystem* audio = engine::AudioSystem::current())
        audio->mixer().setFloat(name, on ? 0.0f : engine::AudioMixer::silentDecibels);
}

}  // namespace

const MenuPages& MenuPages::shared() {
    return perFolder<MenuPages>(currentDataDir(), [] { return readPages(currentDataDir()); });
}

// The pointer leads into this object and is valid only as long as it lives.
const std::string* MenuPages::address(const std::string& key) const {
    if (key == "privacyPolicy") return &privacyPolicy;
    if (key == "termsAndConditions") return &termsAndConditions;
    return nullptr;
}

void SettingsLoader::start() {
    onLoadSettings();
}

void SettingsLoader::onLoadSettings() {
    engine::Prefs& prefs = engine::Prefs::instance();
    const Profile profile(prefs);
    // Each row object must bear the name of its profile switch, as the name is how it is found.
    for (Profile::Switch s : Profile::switches())
        showSwitch(need(object(), Profile::switchName(s)), profile.switchValue(s) != 0);
    // The stored value is the reverse of what the row shows: 0 appears as on.
    showSwitch(need(object(), "Ads"), profile.npa() == 0);
    // The order must follow the language numbers, because the language is the index: 2 picks
    // spanFlag. With no current language the sprite stays as it is.
    const std::string* flags[] = {&engFlag, &portFlag, &spanFlag, &italFlag, &frenchFlag, &gerFlag};
    if (const auto lang = currentLanguage())
        need<engine::Image>(object(), "Language/Switch").sprite = *flags[*lang];
}

void SettingsLoader::update() {
    if (!backKeyPressed()) return;
    engine::Object& settings = needParent(needParent(object()));
    // An open picker takes the first press and the panel the next. Closing the panel first would
    // leave the picker active inside it for the next opening.
    engine::Object* picker = settings.find("LanguageChange");
    if (picker && picker->activeSelf())
        picker->setActive(false);
    else
        settings.setActive(false);
    playRandomClick(audioOBJ, 0.5f, 0.7f);
}

engine::Object& SettingsButtons::target() {
    engine::Object* sw = object().find("Switch");
    return sw ? *sw : object();
}

// The name decides the path. Pages, consent screen and language picker return early, so only rows
// with an on/off switch reach the last part.
void SettingsButtons::onAction() {
    const std::string& name = object().name();
    if (name == "Language" || name == "PrivacyPolicy" || name == "TermsAndConditions")
        playClick(0.75f, 1.0f);
    if (name == "PrivacyPolicy") {
        engine::Browser::openUrl(MenuPages::shared().privacyPolicy);
        return;
    }
    if (name == "TermsAndConditions") {
        engine::Browser::openUrl(MenuPages::shared().termsAndConditions);
        return;
    }
    if (name == "Ads") {
        // The consent screen comes with its own screen; until then the row does nothing.
        if (!gdprOBJ) return;
        // The sprite is changed before the screen is activated, so the old background is not shown
        // first.
        if (engine::Object* bg = gdprOBJ->find("Background"))
            if (auto* image = bg->getComponent<engine::Image>()) image->sprite = blur2;
        gdprOBJ->setActive(true);
        return;
    }
    engine::Prefs& prefs = engine::Prefs::instance();
    // Having no "Switch/On" is what marks the language row here; another row without one would
    // open the picker as well.
    engine::Object* on = object().find("Switch/On");
    // Three levels up, one more than in SettingsLoader::update, because a row sits below the
    // loader's object.
    engine::Object& settings = needParent(needParent(needParent(object())));
    if (!on) {
        // The language row hides the stat-upgrade dialog of the character menu and opens the
        // picker.
        if (engine::Object* up = settings.parent())
            if (engine::Object* dialog =
                    up->find("CharacterMenu/Label/Character/Label/BuyStatistics"))
                dialog->setActive(false);
        engine::Object& picker = need(settings, "LanguageChange");
        picker.setActive(true);
        if (auto* anim = picker.getComponent<engine::Animator>()) anim->play("LanguageUI");
        return;
    }
    // The old state is read from the display, not from the profile, so the row must have been
    // drawn by onLoadSettings for the first press to go the right way.
    const bool turnOn = !on->activeSelf();
    playSwitchSound(audioOBJ, turnOn);
    showSwitch(object(), turnOn);
    const int value = turnOn ? 1 : 0;
    // The row's name doubles as the mixer's parameter name, so renaming either row breaks the
    // link.
    if (name == "Music" || name == "Sounds") setMixer(name.c_str(), turnOn);
    // A name that matches no profile switch changes the display but stores nothing.
    if (const auto s = Profile::switchNamed(name)) Profile(prefs).setSwitch(*s, value);
    // Switching off also drops what was already scheduled; switching on schedules nothing here.
    if (name == "Notification" && !turnOn)
        engine::Services::instance().notifications().cancelAllScheduled();
}

}  // namespace game
