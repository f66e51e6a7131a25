/*
 * Handles the main menu's buttons and the back buttons of its panels. A press goes through
 * onAction, which picks a branch by object name, finds the panel under the button's parent, fills
 * it where needed and shows it. Back buttons go on to back(), where for panels with inner views
 * the sprite on the button serves as the state: one face means step back inside the panel, the
 * other means close it. Code that opens or leaves an inner view must therefore change that sprite
 * too, or the next press takes the wrong step.
 */
#include "game/menu/MenuButtons.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/CharacterMenuFaces.h"
#include "game/common/ChestCollect.h"
#include "game/common/MapWords.h"
#include "game/common/Profile.h"
#include "game/common/RewardListFaces.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/LevelLists.h"
#include "game/menu/MapsButton.h"
#include "game/menu/MenuLookup.h"
#include "game/menu/PlayButtons.h"

namespace game {

DIVER_STATICS(MenuButtons);
DIVER_COMPONENT(MenuButtons);

bool backKeyPressed() {
    return engine::input().backKeyDown() && !MenuButtons::isHovering;
}

// The quest button's animator rests while the press is held and onPressEnded starts it again, so
// the two must stay paired.
void MenuButtons::onPressTaken() {
    if (object().name() != "QuestButton") return;
    if (auto* anim = object().getComponent<engine::Animator>()) anim->setEnabled(false);
}

void MenuButtons::onPressEnded() {
    if (object().name() != "QuestButton") return;
    if (auto* anim = object().getComponent<engine::Animator>()) anim->setEnabled(true);
}

// A name that matches no branch does nothing, so renaming one of these objects in the scene cuts
// its button off without an error.
void MenuButtons::onAction() {
    const std::string& name = object().name();
    engine::Object& menu = needParent(object());
    engine::Prefs& prefs = engine::Prefs::instance();
    // A panel that has not come to the menu yet is not there; its button then does nothing.
    if (name == "SettingsButton") {
        engine::Object* settings = menu.find("Settings");
        if (!settings) return;
        settings->setActive(true);
        playState(settings->find("Label/Banner"), "SettingsUI");
        playClick(0.8f, 1.1f);
    } else if (name == "CharacterButton") {
        engine::Object* character = menu.find("CharacterMenu");
        if (!character) return;
        character->setActive(true);
        const bool man = Profile(prefs).gender() == 1;
        if (engine::Object* o = character->find("GenderButton/IconMan")) o->setActive(man);
        if (engine::Object* o = character->find("GenderButton/IconWoman")) o->setActive(!man);
        playClick(0.8f, 1.1f);
    } else if (name == "QuestButton") {
        engine::Object* quest = menu.find("QuestMenu");
        if (!quest) return;
        openQuestMenu(*quest);
        playClick(0.8f, 1.1f);
    } else if (name == "ChestButton") {
        engine::Object* chest = menu.find("ChestMenu");
        if (!chest) return;
        openChestMenu(*chest);
        playClick(0.8f, 1.1f);
    } else if (name == "BackButton") {
        playClick(0.5f, 0.7f);
        back();
    } else if (name == "MapButton") {
        engine::Object* maps = menu.find("MapMenu");
        if (!maps) return;
        maps->setActive(true);
        playClick(0.8f, 1.0f);
    }
}

void MenuButtons::openQuestMenu(engine::Object& menu) {
    // Shown first: the list builds itself when it is first shown.
    menu.setActive(true);
    const Profile profile;
    const int open = profile.firstOpenReward();
    // Aims at the first open reward, or at the reward level when none is open. Integer division
    // puts five rewards in a row: reward 12 gives row 2 and an offset of 581.98.
    const int row = (open > 0 ? open : profile.rewardLevel()) / 5;
    if (engine::Object* content = menu.find("Label/ScrollRect/Content"))
        if (auto* rect = content->getComponent<engine::RectTransform>())
            rect->anchoredPosition = {0.0f, static_cast<float>(row) * 290.99f};
    // The last rows stop at the bottom of the view, never scrolled past it into an empty list.
    if (engine::Object* scroll = menu.find("Label/ScrollRect"))
        if (auto* view = scroll->getComponent<engine::ScrollRect>()) view->clampContent();
}

// The count is filled in before the menu is shown; the "Open" object is on only with at least 1
// chest.
void MenuButtons::openChestMenu(engine::Object& menu) {
    const int chests = Profile().chests();
    if (engine::Object* open = menu.find("Label/Open")) open->setActive(chests >= 1);
    if (engine::Object* amount = menu.find("Label/Icons/Icon/Amount")) {
        if (auto* image = amount->getComponent<engine::Image>())
            image->color =
                chests >= 1 ? engine::Color32{71, 208, 75, 255} : engine::Color32{224, 46, 28, 255};
        if (engine::Object* text = amount->find("Text"))
            if (auto* t = text->getComponent<engine::Text>()) t->text = std::to_string(chests);
    }
    menu.setActive(true);
    playState(menu.find("Label"), "ChestUI");
}

void MenuButtons::back() {
    engine::Object& panel = needParent(object());
    const std::string& panelName = panel.name();
    const std::string face = needComponent<engine::Image>(object()).sprite;
    if (panelName == "MapMenu") {
        engine::Object* content = panel.find("Label/MapLabel/ScrollRect/Content");
        auto* maps = content ? content->getComponent<MapsButton>() : nullptr;
        // Any other face, or no MapsButton at all, falls through to closing the menu below.
        if (maps && face == maps->backSprite) {
            onBackLevelLabel();
            return;
        }
    } else if (panelName == "CharacterMenu") {
        // The back face means a list is open: the character menu steps back out of it.
        if (CharacterMenuFaces* faces = CharacterMenuFaces::of(panel);
            faces && face == faces->back) {
            faces->stepBack(object());
            return;
        }
    } else if (panelName == "QuestMenu") {
        onQuestBack();
        return;
    } else if (panelName == "ChestMenu") {
        // No return here: after onCollectChest the panel is closed as well.
        if (engine::Object* collect = panel.find("Label/Reward/Collect"))
            if (auto* chest = collect->getComponent<ChestCollect>()) chest->onCollectChest();
    }
    // The character menu's faces and the chest collection come with those panels; until then
    // their back buttons close the panel.
    panel.setActive(false);
}

// Steps back one level: from an open level panel to its level list or, if no panel is open, from
// the level list to the map list. Only the second step changes the button's face.
void MenuButtons::onBackLevelLabel() {
    engine::Object& panel = needParent(object());
    engine::Object& label = need(panel, "Label");
    for (std::string_view word : mapWords) {
        engine::Object* list = label.find(std::string(word) + "Label");
        if (!list) continue;
        engine::Object* playLabel = list->find("PlayLabel");
        // The panel in view tells which map is open; the other lists, and ones not in the menu,
        // are passed over.
        if (!playLabel || !playLabel->activeInHierarchy()) continue;
        engine::Object& scroll = need(*list, "ScrollRect");
        // Undoes what the tile tap did: it had switched scrolling off and hidden the scroll view.
        scroll.setActive(true);
        setScrolling(scroll, true);
        playLabel->setActive(false);
        if (auto* loader = list->getComponent<LevelListLoader>()) loader->draw();
        // The tile tap may have put the level's own icon in the title; the sprite kept by this
        // list's Play button replaces it.
        if (auto* play = playLabel->find("Play"))
            if (auto* buttons = play->getComponent<PlayButtons>())
                need<engine::Image>(*list, "Title/LabelIcon/Icon").sprite = buttons->gardenSprite;
        // The tile tap had changed this title too, so it is written again.
        need<LanguageManager>(*list, "Title/Subtitle/Text").updateLanguage();
        return;
    }
    engine::Object& mapList = need(label, "MapLabel");
    // From here the next press closes the menu, since back() steps back only on backSprite.
    needComponent<engine::Image>(object()).sprite =
        need<MapsButton>(mapList, "ScrollRect/Content").closeSprite;
    mapList.setActive(true);
    setScrolling(need(mapList, "ScrollRect"), true);
    // Goes over all the maps without looking for the open one, so each list that exists ends up
    // hidden with its scrolling on.
    for (std::string_view word : mapWords) {
        engine::Object* list = label.find(std::string(word) + "Label");
        if (!list) continue;
        list->setActive(false);
        if (engine::Object* scroll = list->find("ScrollRect")) setScrolling(*scroll, true);
    }
}

void MenuButtons::onQuestBack() {
    engine::Object& panel = needParent(object());
    const RewardListFaces* list = RewardListFaces::of(panel);
    // Without a reward list there is nothing to step back to, so the panel closes.
    if (!list || needComponent<engine::Image>(object()).sprite == list->closeButton) {
        panel.setActive(false);
        return;
    }
    // A reward's popup is open: back to the list.
    showBuyDialog(need(panel, "Label/ScrollRect"), false);
    // Puts the closing face back, so that the next press leaves the panel.
    needComponent<engine::Image>(object()).sprite = list->closeButton;
}

}  // namespace game
