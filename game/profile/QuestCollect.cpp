/*
 * Runs the buttons of the level-reward popup and pays the reward out. A press is dispatched by the
 * button's object name: collecting pays, multiplying asks for a rewarded video, cancelling takes
 * one back step. The pay goes by what the popup shows, so the amount text QuestButton filled in is
 * parsed back, while the entry in `clickedOBJ` decides which level is marked as collected. The
 * back key takes the same back step as the cancel button.
 */
#include "game/profile/QuestCollect.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/RewardNotes.h"
#include "game/profile/ListParts.h"
#include "game/profile/QuestButton.h"
#include "game/profile/QuestLoader.h"
#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"

namespace game {

engine::Handle<engine::Object> QuestCollect::clickedOBJ;

DIVER_STATICS(QuestCollect);
DIVER_COMPONENT(QuestCollect);
DIVER_COMPONENT(QuestBack);

namespace {

// The popup's buttons sit in "QuestMenu"/"Label"/"ScrollRect"/"BuyLabel".
engine::Object& scrollRectOf(engine::Object& button) {
    return needParent(needParent(button));
}

engine::Object& questMenuOf(engine::Object& button) {
    return needParent(needParent(scrollRectOf(button)));
}

const QuestButton& questListOf(engine::Object& button) {
    return needComponent<QuestButton>(need(scrollRectOf(button), "Content"));
}

// The shown amount text and its whole number; a text that is not one pays nothing.
std::optional<int> shownAmount(engine::Object& popup, const char* name) {
    // Nothing means this kind is not on show and the caller tries the next one; a visible amount
    // that cannot be read gives 0 and so ends the search.
    engine::Object* amount = popup.find(name);
    if (!amount || !amount->activeInHierarchy()) return std::nullopt;
    const auto* text = amount->getComponent<engine::Text>();
    return text ? parseMoney(text->text).value_or(0) : 0;
}

// The collect sound: the clip purchase under the button sounds' name.
void playCollectSound(const engine::Handle<engine::Object>& audioOBJ) {
    // The audio object passed in is preferred, the one tagged "Audio" stands in for it, and with
    // neither the sound is skipped.
    engine::Object* holder =
        audioOBJ ? audioOBJ.get() : engine::Engine::current().findWithTag("Audio");
    if (!holder) return;
    AudioController& audio = needComponent<AudioController>(*holder);
    audio.playAudio("ButtonDown", audio.purchase, 1.0f, 0.7f, 2.0f);
}

}  // namespace

void questBackStep(engine::Object& questMenu) {
    needComponent<MenuButtons>(need(questMenu, "BackButton")).onQuestBack();
}

bool QuestCollect::pressGate() {
    return imageSprite(object()) != questListOf(object()).greyNote;
}

void QuestCollect::onRewardQuest() {
    // The choice is recorded before the video is requested; when no ad loader is found, nothing is
    // shown.
    ADManager::rewardChoose = "Quest";
    if (ADLoader* ads = ADLoader::find()) ads->ShowRewardedVideo();
}

void QuestCollect::onAction() {
    const std::string& name = object().name();
    if (name == "Collect") {
        collect();
    } else if (name == "Multiply") {
        if (imageSprite(object()) == questListOf(object()).greyNote) {
            playClick(0.5f, 0.7f);
            return;
        }
        onRewardQuest();
        playClick(0.8f, 1.1f);
    } else if (name == "Cancel") {
        questBackStep(questMenuOf(object()));
        playClick(0.5f, 0.7f);
    }
}

// Closes the popup and refreshes the menu whether or not a reward was paid. The pay itself hangs
// on the entry still existing, its level being reached and its mark being unset.
void QuestCollect::collect() {
    engine::Object& scrollRect = scrollRectOf(object());
    engine::Object& popup = need(scrollRect, "BuyLabel");
    QuestButton& list = needComponent<QuestButton>(need(scrollRect, "Content"));
    engine::Object& menu = questMenuOf(object());
    playCollectSound(audioOBJ);
    engine::Object* entry = clickedOBJ.get();
    // Entry positions count from 0 and levels from 1, so the first entry is level 1. With no entry
    // `n` is 0, and the test below stops at `entry` before the profile is asked.
    const int n = entry ? entryPosition(*entry) + 1 : 0;
    // Paid once, and only for a reached level: the popup may outlive what the list drew.
    if (entry && n <= Profile().rewardLevel() && Profile().rewardCollected(n) == 0) {
        engine::Prefs& prefs = engine::Prefs::instance();
        // Marked before the pay, so a second press for the same entry finds the mark and pays
        // nothing.
        Profile(prefs).setRewardCollected(n);
        StatsLoader* stats =
            list.statsLoader ? list.statsLoader->getComponent<StatsLoader>() : nullptr;
        if (!stats) stats = &statsLoaderOf(object());
        // One kind is paid per entry, the first whose amount is visible; an amount of 0 still
        // counts as found.
        if (auto coins = shownAmount(popup, "CoinAmount")) {
            stats->addCoins(*coins);
        } else if (auto diamonds = shownAmount(popup, "DiamondAmount")) {
            stats->addDiamonds(*diamonds);
        } else if (auto chests = shownAmount(popup, "ChestAmount")) {
            Profile(prefs).addChests(*chests);
            // The number of chests just changed, so the note on the chest button is refreshed; the
            // button stands beside the menu and may be absent.
            if (engine::Object* button = needParent(menu).find("ChestButton"))
                if (auto* note = button->getComponent<ChestNote>()) note->onUpdateNote();
        }
        stats->updateMoney();
        // Redraws this one entry in place. Its faded look also makes the list refuse further
        // clicks on it.
        showCollected(*entry);
    }
    showBuyDialog(scrollRect, false);
    // With the popup closed, the back button gets the list's `closeButton` face in place of the
    // `backButton` one set on opening.
    setImageSprite(need(menu, "BackButton"), list.closeButton);
    if (engine::Object* button = needParent(menu).find("QuestButton"))
        if (auto* note = button->getComponent<QuestNote>()) note->onUpdateNote();
}

void QuestBack::update() {
    if (!backKeyPressed()) return;
    // This component has to sit on the menu itself, since the back step looks for "BackButton"
    // under the object it is given.
    questBackStep(object());
    playRandomClick(audioOBJ, 0.5f, 0.7f);
}

}  // namespace game
