// The character menu's steps back, run on the `MenuButtons` of its "BackButton".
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

namespace {

engine::Object& listOf(MenuButtons& back, const char* name) {
    return need(needParent(back.object()), std::string("Label/") + name);
}

// Every list step first closes its dialog.
engine::Object& closeDialog(MenuButtons& back, const char* name) {
    engine::Object& list = listOf(back, name);
    engine::Object& scroll = need(list, "ScrollRect");
    need(scroll, "Content").setActive(true);
    need(scroll, "BuyLabel").setActive(false);
    return list;
}

}  // namespace

void MenuButtons::onBackCharacterMenu() {
    engine::Object& panel = needParent(object());
    CharacterRotate& rotate = characterRotateOf(panel);
    needComponent<engine::Image>(object()).sprite = rotate.close;
    need(panel, "Label/CharacterRotate").setActive(true);
    need(panel, "Label/Character").setActive(true);
    const std::pair<const char*, void (MenuButtons::*)()> steps[] = {
        {"AppearanceLabel", &MenuButtons::AppearanceBack},
        {"HatsLabel", &MenuButtons::HatsBack},
        {"OutfitLabel", &MenuButtons::OutfitsBack},
        {"TricksLabel", &MenuButtons::TricksBack}};
    for (auto& [name, step] : steps) {
        engine::Object& list = listOf(*this, name);
        list.setActive(false);
        setScrolling(need(list, "ScrollRect"), true);
        (this->*step)();
    }
    showSubMenu(panel, true);
}

void MenuButtons::AppearanceBack() {
    auto& list = needComponent<AppearanceLoader>(closeDialog(*this, "AppearanceLabel"));
    if (!list.selectedOBJ) return;
    const PreviewModel model = PreviewModel::of(object());
    if (!model.hair) return;
    engine::Prefs& prefs = engine::Prefs::instance();
    if (Profile(prefs).hatHair() == 0 && Profile(prefs).outfitHair() == 0)
        CharacterManager::setMesh(*model.hair, list.selectedOBJ);
    else
        model.showSavedHair();
}

void MenuButtons::HatsBack() {
    auto& list = needComponent<HatsLoader>(closeDialog(*this, "HatsLabel"));
    if (!list.selectedOBJ) return;
    const PreviewModel model = PreviewModel::of(object());
    if (model.hat) CharacterManager::setMesh(*model.hat, list.selectedOBJ);
    model.showSavedHair();
}

void MenuButtons::OutfitsBack() {
    auto& list = needComponent<OutfitLoader>(closeDialog(*this, "OutfitLabel"));
    const PreviewModel model = PreviewModel::of(object());
    if (list.selectedOBJ && model.body)
        CharacterManager::ChangeSkinnedMesh(*model.body, list.selectedOBJ);
}

void MenuButtons::TricksBack() {
    closeDialog(*this, "TricksLabel");
}

}  // namespace game
