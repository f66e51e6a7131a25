/*
 * Opens and closes the pause and tricks menus of the level canvas. PushButton calls onAction on a
 * valid release, and the object's name picks one of four paths. Each opening path hides the score
 * and stops the dive's touches, and the matching closing path undoes this. Only the pause pair
 * also stops and restarts game time.
 */
#include "game/dive/ButtonManager.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/SceneLookup.h"
#include "game/dive/FlipController.h"

namespace game {

DIVER_COMPONENT(ButtonManager);

void showTopBar(engine::Object& canvas, bool shown) {
    for (const char* name : {"Coins", "Diamonds", "Level"}) need(canvas, name).setActive(shown);
}

void setDiveTouches(engine::Object& canvas, bool on) {
    need<engine::Image>(canvas, "FlipController").raycastTarget = on;
}

// An object with any other name still shrinks and recovers as a button, but its release does
// nothing.
void ButtonManager::onAction() {
    const std::string& name = object().name();
    if (name == "PauseButton")
        openPause();
    else if (name == "CloseButton")
        onClosePause();
    else if (name == "BackButton")
        onCloseTricks();
    else if (name == "TricksButton")
        openTricks();
}

void ButtonManager::openPause() {
    engine::Object& canvas = needParent(object());
    engine::time().timeScale = 0.0f;
    // This frame's game time stops too: the press took the dive control's step, so physics
    // must not step it either, or a paused dive would fly one step further than an unpaused one.
    engine::time().deltaTime = 0.0f;
    // This runs inside PushButton::onPointerUp, which afterwards still puts the scale back, so the
    // button has its full size when it is shown again.
    object().setActive(false);
    need(canvas, "Score").setActive(false);
    setDiveTouches(canvas, false);
    need(canvas, "PauseMenu").setActive(true);
    need(canvas, "TricksButton").setActive(false);
    showTopBar(canvas, true);
    playMusic("MusicOn");
    playClick(0.8f, 1.1f);
}

void ButtonManager::openTricks() {
    engine::Object& canvas = needParent(object());
    object().setActive(false);
    need(canvas, "Score").setActive(false);
    setDiveTouches(canvas, false);
    need(canvas, "TricksMenu").setActive(true);
    // Content, scrolling and the buy label are all set here, so the menu opens on its list
    // whatever state it was left in.
    need(canvas, "TricksMenu/Label/ScrollRect/Content").setActive(true);
    need<engine::ScrollRect>(canvas, "TricksMenu/Label/ScrollRect").setEnabled(true);
    need(canvas, "TricksMenu/Label/ScrollRect/BuyLabel").setActive(false);
    need(canvas, "TricksButton").setActive(false);
    need(canvas, "PauseButton").setActive(false);
    showTopBar(canvas, true);
    playClick(0.8f, 1.1f);
}

void ButtonManager::onClosePause() {
    // The closing buttons sit two levels below the canvas, while the opening buttons are its
    // direct children.
    engine::Object& menu = needParent(object());
    engine::Object& canvas = needParent(menu);
    engine::time().timeScale = 1.0f;
    playMusic("MusicOff");
    menu.setActive(false);
    need(canvas, "Score").setActive(true);
    setDiveTouches(canvas, true);

    // The dive control gets back the touch state it needs: released in the air, pressed while
    // aiming, nothing before the first tap. The down also selects it again.
    engine::Object& dive = need(canvas, "FlipController");
    auto& flip = needComponent<FlipController>(dive);
    flip.resumeNextFrame();
    engine::PointerEvent event;
    if (auto* events = engine().system<engine::EventSystem>()) {
        using Kind = engine::PointerEvent;
        // A jumpState other than 0 gets a full enter, down and up, which ends released; aiming
        // gets no up, so the control stays pressed.
        if (flip.jumpState != 0) {
            events->send(dive, Kind::Enter, event);
            events->send(dive, Kind::Down, event);
            events->send(dive, Kind::Up, event);
        } else if (flip.isZielen) {
            events->send(dive, Kind::Enter, event);
            events->send(dive, Kind::Down, event);
        }
    }
    // The tricks button returns only before the dive: with jumpState 0 and isZielen true it stays
    // hidden.
    if (!flip.isZielen && flip.jumpState == 0) need(canvas, "TricksButton").setActive(true);
    need(canvas, "PauseButton").setActive(true);
    showTopBar(canvas, false);
    playClick(0.5f, 0.7f);
}

// Opening the tricks menu left the clock and music alone, so there is nothing to restart and no
// touch to replay here.
void ButtonManager::onCloseTricks() {
    engine::Object& menu = needParent(object());
    engine::Object& canvas = needParent(menu);
    menu.setActive(false);
    need(canvas, "Score").setActive(true);
    showTopBar(canvas, false);
    need(canvas, "PauseButton").setActive(true);
    need(canvas, "TricksButton").setActive(true);
    setDiveTouches(canvas, true);
    playClick(0.5f, 0.7f);
}

}  // namespace game
