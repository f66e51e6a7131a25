/*
 * Handles presses on the gift button and on the gift menu's Accept, and the menu's back key. The
 * buttons keep no mode of their own: one reads whether its Circle and Wifi marks are showing, the
 * other compares its sprite with the collect names held by the DailyTimer on giftOBJ. A collection
 * changes the look here first and then hands the request to that timer.
 */
#include "game/profile/GiftButtons.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/SceneLookup.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/MenuLookup.h"
#include "game/profile/DailyGift.h"
#include "game/profile/DailyTimer.h"
#include "game/profile/ListParts.h"
#include "game/profile/ServerClock.h"
#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"

namespace game {

DIVER_COMPONENT(DailyButton);
DIVER_COMPONENT(CollectButton);
DIVER_COMPONENT(GiftBack);

namespace {
bool isShown(const engine::Object* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

bool DailyButton::pressGate() {
    return !isShown(object().find("Circle"));
}

// Pairs with onPressEnded: the Animator stays off for the length of the press, so its clip cannot
// drive the button meanwhile.
void DailyButton::onPressTaken() {
    if (auto* anim = object().getComponent<engine::Animator>()) anim->setEnabled(false);
}

void DailyButton::onPressEnded() {
    if (auto* anim = object().getComponent<engine::Animator>()) anim->setEnabled(true);
}

void DailyButton::onAction() {
    playClick(0.8f, 1.1f);
    if (isShown(object().find("Label/Wifi")))
        startRoutine(needComponent<DailyTimer>(object()).checkInternet());
    if (giftMenu) giftMenu->setActive(true);
}

DailyTimer& CollectButton::timer() const {
    return needComponent<DailyTimer>(*giftOBJ);
}

bool CollectButton::pressGate() {
    // Refused while disabled, and while a collection's request is under way.
    return imageSprite(object()) != timer().collect2 && !timer().collecting();
}

// Shows the gift as taken before any answer has come. The collect2 face also makes pressGate
// refuse further presses, and gift2 makes the ready test in onAction fail.
void CollectButton::collectingLook() {
    DailyTimer& t = timer();
    playState(giftOBJ.get(), "Default");
    setImageSprite(*giftOBJ, t.gift2);
    setImageSprite(object(), t.collect2);
    setText(giftOBJ->find("Label/Text"), "12:00:00");
    setText(giftMenu->find("Label/Time/Text"), "12:00:00");
}

void CollectButton::onAction() {
    playClick(0.8f, 1.1f);
    DailyTimer& t = timer();
    const std::string& face = imageSprite(object());
    if (face == t.collect1) {
        // With no earlier collection the gift is taken at once; otherwise it needs a connection
        // and a gift button still on its gift1 face, or the press only clicks.
        if (!t.collectedBefore()) {
            collectingLook();
            t.startCollection();
        } else if (t.hasInternet && imageSprite(*giftOBJ) == t.gift1) {
            collectingLook();
            show(giftMenu->find("Label/Time/Text"), false);
            show(giftMenu->find("Label/Time/Circle"), true);
            t.startCollection();
        }
    } else if (face == t.collect3) {
        startRoutine(onReward30Min());
    }
}

// Offers the video only after a new request to the endpoint succeeds. The answer's content is not
// read here, so the request acts as a connection check.
engine::Routine CollectButton::onReward30Min() {
    engine::Object& row = need(*giftMenu, "Label/Time");
    show(row.find("Text"), false);
    show(row.find("Circle"), true);
    DailyTimer& t = timer();
    auto request = needComponent<DailyGift>(*giftOBJ).send();
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice when the
    // routine is stopped while it waits.
    engine::WaitAwaiter answered = engine::until([request] { return request->isDone(); });
    co_await answered;
    if (!request->succeeded()) {
        t.stopTick();
        t.hasInternet = false;
        setImageColor(giftOBJ.get(), {255, 255, 255, 255});
        t.offlineLook();
        // Leaves Accept on the face that pressGate refuses, so it takes no press until the sprite
        // changes again.
        setImageSprite(object(), t.collect2);
        co_return;
    }
    show(row.find("Text"), true);
    show(row.find("Circle"), false);
    // Set before the video starts, so that the reward is already named when the ad reports back.
    ADManager::rewardChoose = "Gift-30min";
    if (ADLoader* ads = ADLoader::find()) ads->ShowRewardedVideo();
}

void GiftBack::update() {
    if (!backKeyPressed()) return;
    object().setActive(false);
    playRandomClick(audioOBJ, 0.5f, 0.7f);
}

}  // namespace game
