/*
 * Brings the character menu back from its lists to its main page and undoes what was only being
 * previewed. onBackCharacterMenu drives it and runs all four list steps, whichever list was open;
 * each step begins with closeDialog. The appearance, hat and outfit steps then put the mesh held
 * in their loader's selectedOBJ back on the preview model. Lookups start at the back button, whose
 * parent is the menu panel.
 */
#include "game/profile/CharacterBackSteps.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/MenuLookup.h"
#include "game/profile/CharacterManager.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/ItemLists.h"
#include "game/profile/ListParts.h"

namespace game {

engine::Object& CharacterBackSteps::object() const {
    return back_.object();
}

engine::Object& CharacterBackSteps::listOf(const char* name) const {
    return need(needParent(object()), std::string("Label/") + name);
}

// Switches ScrollRect from the buy label back to its content and returns the list, so that a step
// can fetch its loader from the result.
engine::Object& CharacterBackSteps::closeDialog(const char* name) const {
    engine::Object& list = listOf(name);
    engine::Object& scroll = need(list, "ScrollRect");
    need(scroll, "Content").setActive(true);
    need(scroll, "BuyLabel").setActive(false);
    return list;
}

void CharacterBackSteps::onBackCharacterMenu() {
    engine::Object& panel = needParent(object());
    CharacterRotate& rotate = characterRotateOf(panel);
    needComponent<engine::Image>(object()).sprite = rotate.close;
    need(panel, "Label/CharacterRotate").setActive(true);
    need(panel, "Label/Character").setActive(true);
    // Each label here must match the one its step passes to closeDialog, or one list would be
    // hidden and another one reset.
    const std::pair<const char*, void (CharacterBackSteps::*)()> steps[] = {
        {"AppearanceLabel", &CharacterBackSteps::AppearanceBack},
        {"HatsLabel", &CharacterBackSteps::HatsBack},
        {"OutfitLabel", &CharacterBackSteps::OutfitsBack},
        {"TricksLabel", &CharacterBackSteps::TricksBack}};
    for (auto& [name, step] : steps) {
        engine::Object& list = listOf(name);
        list.setActive(false);
        setScrolling(need(list, "ScrollRect"), true);
        (this->*step)();
    }
    showSubMenu(panel, true);
}

void CharacterBackSteps::AppearanceBack() {
    auto& list = needComponent<AppearanceLoader>(closeDialog("AppearanceLabel"));
    // The dialog is already closed here; without a selection only the mesh is left alone.
    if (!list.selectedOBJ) return;
    const PreviewModel model = PreviewModel::of(object());
    if (!model.hair) return;
    engine::Prefs& prefs = engine::Prefs::instance();
    // The selected mesh fits only while both flags are 0; with hatHair 1 and outfitHair 0 the
    // saved-hair path runs instead.
    if (Profile(prefs).hatHair() == 0 && Profile(prefs).outfitHair() == 0)
        CharacterManager::setMesh(*model.hair, list.selectedOBJ);
    else
        model.showSavedHair();
}

void CharacterBackSteps::HatsBack() {
    auto& list = needComponent<HatsLoader>(closeDialog("HatsLabel"));
    if (!list.selectedOBJ) return;
    const PreviewModel model = PreviewModel::of(object());
    if (model.hat) CharacterManager::setMesh(*model.hat, list.selectedOBJ);
    model.showSavedHair();
}

void CharacterBackSteps::OutfitsBack() {
    auto& list = needComponent<OutfitLoader>(closeDialog("OutfitLabel"));
    const PreviewModel model = PreviewModel::of(object());
    if (list.selectedOBJ && model.body)
        CharacterManager::ChangeSkinnedMesh(*model.body, list.selectedOBJ);
}

void CharacterBackSteps::TricksBack() {
    closeDialog("TricksLabel");
}

}  // namespace game
