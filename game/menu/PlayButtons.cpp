/*
 * Runs the Play and Cancel buttons of a level list's panel, told apart by object name. Play starts
 * a routine that loads the scene held in the static loadScene, while Cancel leaves the panel and
 * refreshes the list's icon. The loading_ flag links pressGate and the routine, so Play cannot
 * start a second load.
 */
#include "game/menu/PlayButtons.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/common/HeldBackLoad.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/menu/LevelLists.h"
#include "game/menu/MapsButton.h"

namespace game {

std::optional<std::string> PlayButtons::loadScene;
std::optional<std::vector<std::string>> PlayButtons::stars;

DIVER_STATICS(PlayButtons);
DIVER_COMPONENT(PlayButtons);

void PlayButtons::resetStatics() {
    loadScene.reset();
    stars.reset();
}

void PlayButtons::describe(engine::TypeBuilder<PlayButtons>& t) {
    describeButton(t);
    t.field("loadingOBJ", &PlayButtons::loadingOBJ)
        .field("menuButtons", &PlayButtons::menuButtons)
        .field("gardenSprite", &PlayButtons::gardenSprite)
        .field("gardenSprite2", &PlayButtons::gardenSprite2);
}

// Only Play is gated: it needs an image that takes raycasts and no load under way.
bool PlayButtons::pressGate() {
    if (object().name() != "Play") return true;
    const auto* image = object().getComponent<engine::Image>();
    return !loading_ && image && image->raycastTarget;
}

void PlayButtons::onAction() {
    const std::string& name = object().name();
    if (name == "Play") {
        // A scene that is not there starts nothing.
        if (!loadScene || loadScene->empty() || !engine().hasScene(*loadScene)) return;
        startRoutine(onLoadScene(*loadScene));
        playClick(0.8f, 1.0f);
    } else if (name == "Cancel") {
        if (menuButtons) menuButtons->onBackLevelLabel();
        // Two steps up, past "PlayLabel", is the level list's root.
        engine::Object& list = needParent(needParent(object()));
        engine::Object& content = need(list, "ScrollRect/Content");
        if (content.childCount() > 0)
            need<engine::Image>(list, "Title/LabelIcon/Icon").sprite =
                tileOpen(*content.child(0)) ? gardenSprite : gardenSprite2;
        playClick(0.5f, 0.7f);
    }
}

// The name is taken by value because the routine outlives the call and loadScene may be reset
// meanwhile.
engine::Routine PlayButtons::onLoadScene(std::string sceneName) {
    loading_ = true;
    // "Play", "PlayLabel", the level list, "Label", "MapMenu".
    engine::Object& mapMenu = needParent(needParent(needParent(needParent(object()))));
    auto* back = mapMenu.getComponent<MapsBack>();
    if (back) back->setEnabled(false);
    auto load = engine().loadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    if (loadingOBJ) loadingOBJ->setActive(true);
    co_await awaitHeldBackLoad(load, false);
    // On success loading_ stays set and the back button stays off, so neither works while the
    // scene changes.
    if (load->error.empty()) co_return;
    // A load that failed leaves the menu as it was.
    if (loadingOBJ) loadingOBJ->setActive(false);
    if (back) back->setEnabled(true);
    loading_ = false;
}

}  // namespace game
