/*
 * Handles presses on the consent screen: the two answers, the links to pages, and the back key
 * while the screen is up. Each press takes the shared latch MenuButtons::isHovering on pointer
 * down, and holdsLatch_ remembers whose press it is. Releasing over the button acts, while leaving
 * it first only restores its look. An answer is stored before the screen closes and the ads holder
 * is activated.
 */
#include "game/services/GDPRManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/Profile.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/SettingsLoader.h"
#include "game/services/ADLoader.h"
#include "game/services/GDPRActivator.h"

namespace game {

DIVER_COMPONENT(GDPRManager);
DIVER_COMPONENT(GDPRLinks);
DIVER_COMPONENT(ConsentModal);

void GDPRManager::describe(engine::TypeBuilder<GDPRManager>& t) {
    t.field("GDPROBJ", &GDPRManager::GDPROBJ)
        .optionalField("audioOBJ", &GDPRManager::audioOBJ)
        .field("settingsOBJ", &GDPRManager::settingsOBJ);
}

namespace {

constexpr unsigned kPressEvents =
    engine::PointerEvent::Down | engine::PointerEvent::Up | engine::PointerEvent::Exit;

// The text belongs to the parent of the pressed object; without one nothing is tinted.
void tint(engine::Object& object, int grey) {
    engine::Object* parent = object.parent();
    engine::Text* text = parent ? parent->getComponent<engine::Text>() : nullptr;
    if (text) {
        const auto g = static_cast<uint8_t>(grey);
        text->color = {g, g, g, 255};
    }
}

// The answer must never fail over a sound: a menu without a sound object answers silently.
void playAnswerClick(const engine::Handle<engine::Object>& audioOBJ) {
    engine::Object* holder =
        audioOBJ ? audioOBJ.get() : engine::Engine::current().findWithTag("Audio");
    AudioController* audio = holder ? holder->getComponent<AudioController>() : nullptr;
    if (audio)
        audio->playAudio("click", audio->click1, engine::random().range(0.8f, 1.0f), 1.0f, 0.2f);
}

}  // namespace

unsigned GDPRManager::pointerEvents() const {
    return kPressEvents;
}

// One component serves both answers and tells them apart by the parent's name. Renaming "Dont
// Accept" in the scene would turn a refusal into npa 0.
bool GDPRManager::declines() const {
    const engine::Object* parent = object().parent();
    return parent && parent->name() == "Dont Accept";
}

void GDPRManager::tintParent(int grey) {
    tint(object(), grey);
}

void GDPRManager::onPointerDown(const engine::PointerEvent&) {
    // Another button's press is still going on, so this one is ignored; holdsLatch_ stays false
    // and its release does nothing either.
    if (MenuButtons::isHovering) return;
    MenuButtons::isHovering = true;
    holdsLatch_ = true;
    if (declines()) {
        tintParent(180);
    } else {
        // The size is saved before shrinking and restored from there: 2.0 becomes 1.9 and then
        // exactly 2.0 again, so repeated presses cannot shrink the button bit by bit.
        sizeOBJ = transform().localScale();
        transform().setLocalScale(sizeOBJ * 0.95f);
    }
}

void GDPRManager::onPointerUp(const engine::PointerEvent&) {
    // After a pointer exit the latch is already free, so letting go outside the button gives no
    // answer.
    if (!MenuButtons::isHovering || !holdsLatch_) return;
    MenuButtons::isHovering = false;
    holdsLatch_ = false;
    playAnswerClick(audioOBJ);
    Profile profile;
    if (declines()) {
        tintParent(207);
        // 1 for a refusal, 0 for consent. It must be stored before the holder is activated below,
        // because the ad requests carry this value.
        profile.setNpa(1);
    } else {
        transform().setLocalScale(sizeOBJ);
        profile.setNpa(0);
    }
    profile.setFirstStart(1);
    if (GDPROBJ) GDPROBJ->setActive(false);
    // From now on GDPRActivator activates the holder at a menu start instead of showing this
    // screen.
    GDPRActivator::showGDPR = false;
    adOBJ = ADLoader::holder();
    if (adOBJ) adOBJ->setActive(true);
    if (settingsOBJ)
        if (auto* settings = settingsOBJ->getComponent<SettingsLoader>())
            settings->onLoadSettings();
}

// Drops the press: the look and the latch are restored, but nothing is stored and the screen
// stays.
void GDPRManager::onPointerExit(const engine::PointerEvent&) {
    if (!MenuButtons::isHovering || !holdsLatch_) return;
    MenuButtons::isHovering = false;
    holdsLatch_ = false;
    if (declines())
        tintParent(207);
    else
        transform().setLocalScale(sizeOBJ);
}

void GDPRLinks::describe(engine::TypeBuilder<GDPRLinks>& t) {
    t.field("page", &GDPRLinks::page);
}

// Writes the page's address into the visible label, which onPointerUp later opens as it stands.
// Without an address for the page the label keeps its text.
void GDPRLinks::awake() {
    engine::Object* parent = object().parent();
    engine::Text* text = parent ? parent->getComponent<engine::Text>() : nullptr;
    if (const std::string* address = MenuPages::shared().address(page); address && text)
        text->text = *address;
}

unsigned GDPRLinks::pointerEvents() const {
    return kPressEvents;
}

void GDPRLinks::onPointerDown(const engine::PointerEvent&) {
    if (MenuButtons::isHovering) return;
    MenuButtons::isHovering = true;
    holdsLatch_ = true;
    // 145 is the pressed grey; release and exit both go back to 164.
    tint(object(), 145);
}

void GDPRLinks::onPointerUp(const engine::PointerEvent&) {
    if (!MenuButtons::isHovering || !holdsLatch_) return;
    MenuButtons::isHovering = false;
    holdsLatch_ = false;
    tint(object(), 164);
    engine::Object* parent = object().parent();
    engine::Text* text = parent ? parent->getComponent<engine::Text>() : nullptr;
    if (text) engine::Browser::openUrl(text->text);
}

void GDPRLinks::onPointerExit(const engine::PointerEvent&) {
    if (!MenuButtons::isHovering || !holdsLatch_) return;
    tint(object(), 164);
    MenuButtons::isHovering = false;
    holdsLatch_ = false;
}

// Tied to enabling and disabling, so the block ends however the screen is closed, not just through
// an answer.
void ConsentModal::onEnable() {
    engine::input().setBackBlocked(true);
}

void ConsentModal::onDisable() {
    engine::input().setBackBlocked(false);
}

}  // namespace game
