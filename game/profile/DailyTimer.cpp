/*
 * Drives the gift's cycle from probe to payout. At start a request tests the endpoint; if a
 * collection time is stored, DailyGift::getTime then fetches the time, sets hasTime and nowDate,
 * and calls getHours. That compares nowDate with the stored time and chooses the offline, ready or
 * waiting look. While waiting, a tick moves nowDate on by itself, without asking the endpoint
 * again. A collection takes the same road: startCollection, getTime, getHours, which stores the
 * new time before collect pays. nowDate counts as the endpoint's time only while hasTime is 2.
 */
#include "game/profile/DailyTimer.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/MenuLookup.h"
#include "game/profile/Chests.h"
#include "game/profile/DailyGift.h"
#include "game/profile/GiftLoader.h"
#include "game/profile/ListParts.h"
#include "game/profile/ServerClock.h"
#include "game/services/ADLoader.h"
#include "game/services/NotificationManager.h"

namespace game {

DIVER_COMPONENT(DailyTimer);

namespace {

void relocalise(engine::Object* o) {
    if (auto* m = o ? o->getComponent<LanguageManager>() : nullptr) m->updateLanguage();
}

// "HH:mm:ss" of a span as a time of day: whole days are not shown.
std::string clockText(std::chrono::seconds span) {
    // The double modulo keeps a negative span inside the day: -1 s becomes 86399 and shows
    // 23:59:59. A wait of 43199 s shows 11:59:59, and one of exactly 24 hours shows 00:00:00.
    const long long s = ((span.count() % 86400) + 86400) % 86400;
    char out[16];
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return out;
}

// Elapsed time since the stored collection; an invalid stored time counts as never collected,
// and so does one more than a gift's wait ahead of the endpoint (one odd answer, once stored,
// must not lock the gift for years).
std::optional<std::chrono::seconds> elapsedSince(std::chrono::sys_seconds now) {
    const std::optional<GiftTime> stored = storedGiftTime();
    if (!stored) return std::nullopt;
    const std::chrono::seconds elapsed = now - secondsOf(*stored);
    // A stored time slightly ahead is accepted as a negative elapsed time and lengthens the wait:
    // five hours ahead gives -5 h, so 17 hours remain.
    if (elapsed < -DailyTimer::giftTime) return std::nullopt;
    return elapsed;
}

}  // namespace

void DailyTimer::describe(engine::TypeBuilder<DailyTimer>& t) {
    // Only audioOBJ is optional, as collect also accepts an object tagged "Audio".
    t.field("characterLoader", &DailyTimer::characterLoader)
        .field("giftMenu", &DailyTimer::giftMenu)
        .field("canvsOBJ", &DailyTimer::canvsOBJ)
        .optionalField("audioOBJ", &DailyTimer::audioOBJ)
        .field("characterLabels", &DailyTimer::characterLabels)
        .field("gift1", &DailyTimer::gift1)
        .field("gift2", &DailyTimer::gift2)
        .field("collect1", &DailyTimer::collect1)
        .field("collect2", &DailyTimer::collect2)
        .field("collect3", &DailyTimer::collect3)
        .field("readyWords", &DailyTimer::readyWords);
}

void DailyTimer::start() {
    startRoutine(checkInternet());
}

engine::Object& DailyTimer::timeRow() const {
    return need(*giftMenu, "Label/Time");
}
engine::Object& DailyTimer::accept() const {
    return need(*giftMenu, "Label/Accept");
}

void DailyTimer::offlineLook() {
    show(object().find("Circle"), false);
    show(object().find("Label/Text"), false);
    show(object().find("Label/Wifi"), true);
    engine::Object& row = timeRow();
    show(row.find("Text"), false);
    show(row.find("Wifi"), true);
    show(row.find("Circle"), false);
}

void DailyTimer::readyWord(bool emptyFirst) {
    engine::Object* label = object().find("Label/Text");
    if (emptyFirst) setText(label, "");
    const std::optional<size_t> language = currentLanguage();
    // With no current language, or one beyond the end of readyWords, the label keeps what it
    // showed unless emptyFirst cleared it.
    if (language && *language < readyWords.size()) setText(label, readyWords[*language]);
}

// Also the base for waitingLook: getHours applies this one first in both cases, since waitingLook
// does not touch the Wi-Fi and circle marks that offlineLook and checkInternet leave behind.
void DailyTimer::readyLook() {
    engine::Object& row = timeRow();
    engine::Object& acceptButton = accept();
    show(row.find("Text"), true);
    show(row.find("Wifi"), false);
    show(row.find("Circle"), false);
    show(acceptButton.find("ADIcon"), false);
    show(object().find("Circle"), false);
    setImageSprite(object(), gift1);
    playState(&object(), "GiftButton");
    setText(row.find("Text"), "-");
    setImageSprite(acceptButton, collect1);
    // waitingLook overwrites these two texts with "-30 min", so their LanguageManager has to fill
    // them in again.
    relocalise(acceptButton.find("Text"));
    relocalise(acceptButton.find("Text (1)"));
    setImageColor(&object(), {255, 255, 255, 255});
}

void DailyTimer::waitingLook() {
    setImageSprite(object(), gift2);
    playState(&object(), "Default");
    engine::Object& acceptButton = accept();
    setText(acceptButton.find("Text"), "-30 min");
    setText(acceptButton.find("Text (1)"), "-30 min");
    setImageSprite(acceptButton, collect3);
}

// This request only shows whether the endpoint answers; its text is not read. nowDate is set by
// the second request, which getTime sends.
engine::Routine DailyTimer::checkInternet() {
    engine::Object& row = timeRow();
    show(row.find("Text"), false);
    show(row.find("Wifi"), false);
    show(row.find("Circle"), true);
    DailyGift& gift = needComponent<DailyGift>(object());
    std::shared_ptr<engine::WebRequest> request = gift.send();
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice when the
    // routine is stopped while it waits.
    engine::WaitAwaiter answered = engine::until([request] { return request->isDone(); });
    co_await answered;
    if (!request->succeeded()) {
        stopTick();
        hasInternet = false;
        setImageColor(&object(), {255, 255, 255, 255});
        offlineLook();
        co_return;
    }
    hasInternet = true;
    show(object().find("Label/Text"), true);
    show(object().find("Label/Wifi"), false);
    // With a stored time, readiness depends on the endpoint's clock, so getTime decides the look.
    // Without one the gift is ready whatever the time, and neither a second request nor a tick is
    // needed.
    if (storedGiftTime()) {
        startRoutine(gift.getTime(0, false));
        co_return;
    }
    if (auto* scheduler = NotificationManager::find()) scheduler->normalTime = true;
    readyLook();
    show(object().find("Label"), true);
    readyWord(false);
}

bool DailyTimer::collectedBefore() const {
    // Before a readable answer nowDate means nothing, so a valid stored time is enough on its own.
    return hasTime == 2 ? elapsedSince(nowDate).has_value() : storedGiftTime().has_value();
}

void DailyTimer::startCollection() {
    // Blocks a second press while the request is under way. The flag falls again in getHours, or
    // in DailyGift::getTime when the request fails, so a later press can try again.
    if (collecting_) return;
    collecting_ = true;
    startRoutine(needComponent<DailyGift>(object()).getTime(1, true));
}

void DailyTimer::getHours(int setDate, bool collect) {
    if (hasTime != 2) {
        offlineLook();
        return;
    }
    readyLook();
    // The collection checks readiness again on the stored time before it writes anything.
    const std::optional<std::chrono::seconds> before = elapsedSince(nowDate);
    // Taken before the store below, which resets the elapsed time to about zero and would hide
    // whether the gift had been due. Exactly 12 hours counts as ready.
    const bool wasReady = !before || *before >= giftTime;
    if (collect) collecting_ = false;
    // A collection that finds the gift no longer ready grants and writes nothing.
    if (collect && !wasReady) collect = false;
    // The order matters: once the time is stored, the elapsed time read next is near zero, which
    // leads into the waiting branch, the one place where collect is called.
    if (setDate == 1 && collect) storeGiftTime(timeOf(nowDate));
    const std::optional<std::chrono::seconds> elapsed = elapsedSince(nowDate);
    if (elapsed && giftTime > *elapsed) {
        // The waiting look comes before the tick, whose first second may already find it ready.
        waitingLook();
        show(timeRow().find("Circle"), false);
        show(timeRow().find("Text"), true);
        startTick();
        if (collect) this->collect();
        return;
    }
    if (auto* scheduler = NotificationManager::find()) scheduler->normalTime = true;
    stopTick();
    readyWord(false);
}

void DailyTimer::startTick() {
    // One tick at a time: a second evaluation restarts it rather than running two.
    stopTick();
    ticking_ = true;
    // The new generation number ends an older tick that could not be cancelled because it was the
    // caller: it compares its own number after printDate and returns.
    tick_ = startRoutine(tick(++tickGeneration_));
}

void DailyTimer::stopTick() {
    ticking_ = false;
    // The tick itself stops by its flag; a routine never cancels itself.
    if (tick_ != 0 && !inTick_) stopRoutine(tick_);
    tick_ = 0;
}

// The first pass runs without waiting, so nowDate gains a second at once. next grows from the
// start time rather than from the current frame, so delays do not add up. After a stall the missed
// seconds run back to back: started at 10.0 and resumed at 14.5, it makes four passes and then
// waits for 15.0.
engine::Routine DailyTimer::tick(int generation) {
    const engine::WallClock& clock = engine::Engine::current().clock();
    double next = clock.seconds();
    for (;;) {
        inTick_ = true;
        printDate();
        inTick_ = false;
        // printDate may have stopped the tick through getGiftTime, so this is tested before
        // waiting for another second.
        if (!ticking_ || generation != tickGeneration_) co_return;
        next += 1.0;
        while (clock.seconds() < next) co_await engine::nextFrame();
    }
}

void DailyTimer::printDate() {
    nowDate += std::chrono::seconds(1);
    getGiftTime();
}

void DailyTimer::getGiftTime() {
    const std::optional<std::chrono::seconds> elapsed = elapsedSince(nowDate);
    NotificationManager* scheduler = NotificationManager::find();
    engine::Object& acceptButton = accept();
    // Runs each second of the wait, so the scheduler gets the shrinking remainder each time and
    // both clock texts stay equal.
    if (elapsed && giftTime > *elapsed) {
        const std::chrono::seconds remaining = giftTime - *elapsed;
        if (scheduler) {
            scheduler->normalTime = false;
            scheduler->onSendGiftNotification(
                std::chrono::duration_cast<NotificationManager::Ticks>(remaining));
        }
        const std::string text = clockText(remaining);
        show(acceptButton.find("ADIcon"), true);
        waitingLook();
        setText(object().find("Label/Text"), text);
        setText(timeRow().find("Text"), text);
        return;
    }
    if (scheduler) scheduler->normalTime = true;
    stopTick();
    setImageSprite(object(), gift1);
    playState(&object(), "GiftButton");
    show(acceptButton.find("ADIcon"), false);
    relocalise(acceptButton.find("Text"));
    relocalise(acceptButton.find("Text (1)"));
    setImageSprite(acceptButton, collect1);
    setText(timeRow().find("Text"), "-");
    // Clears first, so the last clock text does not stay when the language has no ready word.
    readyWord(true);
}

void DailyTimer::collect() {
    engine::Services::instance().analytics().logEvent("gift_collect", {{"type", "Menu"}});
    if (auto* scheduler = NotificationManager::find()) {
        scheduler->normalTime = false;
        scheduler->onSendGiftNotification(
            std::chrono::duration_cast<NotificationManager::Ticks>(giftTime));
    }
    if (audioOBJ || engine::Engine::current().findWithTag("Audio")) playGiftSound(audioOBJ);
    GiftLoader& loader = needComponent<GiftLoader>(object());
    // Read before setGift moves the ladder on, so tile, payment and next step all refer to the
    // same step.
    const int s = GiftLoader::step();
    // Stays hidden until onDisableMenu brings it back two seconds later, together with closing the
    // panel.
    accept().setActive(false);
    engine::Object* tile =
        s < static_cast<int>(loader.gifts.size()) ? loader.gifts[s].get() : nullptr;
    if (tile) setImageSprite(*tile, loader.normal);
    engine::Object& panel = collectPanel();
    panel.setActive(true);
    playState(&panel, "Collect");
    hideCollectIcons(panel);

    engine::Object* tileIcon = tile ? tile->find("Icon") : nullptr;
    // Steps count from 0: step 28 pays by its icon and stores 29, while step 29 pays diamonds
    // whatever its icon shows and stores 0.
    if (s < steps - 1) {
        payStep(panel, tileIcon);
        startRoutine(onDisableMenu());
        Profile().setGift(s + 1);
    } else {
        // The last step pays its diamonds and the ladder starts over.
        payAmount(panel, tileIcon, "Diamond");
        startRoutine(onDisableMenu());
        Profile().setGift(0);
        loader.clearTicks();
    }
    // Comes after setGift, so the gifts are loaded with the new step already stored.
    loader.onLoadGifts();
}

void DailyTimer::payStep(engine::Object& panel, engine::Object* tileIcon) {
    // The sprite name decides the payment. The first three names are also those of the panel's
    // icons, so they pass straight on; the clothing sprites are translated into setReward's words.
    // A missing tile or another sprite pays nothing.
    const std::string kind = tileIcon ? imageSprite(*tileIcon) : "";
    if (kind == "Coin" || kind == "Diamond" || kind == "Level") {
        payAmount(panel, tileIcon, kind.c_str());
    } else if (kind == "Chest") {
        show(panel.find("Chest"), true);
        Profile().addChests(1);
    } else if (kind == "Clothes") {
        setReward("Clothes");
    } else if (kind == "Head") {
        setReward("Hairs");
    } else if (kind == "hat34") {
        setReward("Hats");
    }
}

void DailyTimer::payAmount(engine::Object& panel, engine::Object* tileIcon, const char* kind) {
    // Shows the tile's amount on the panel's icon and reads it back; a text that is no whole
    // number pays nothing.
    engine::Object& icon = need(panel, kind);
    icon.setActive(true);
    engine::Object* text = tileIcon ? tileIcon->find("Text") : nullptr;
    auto* t = text ? text->getComponent<engine::Text>() : nullptr;
    const std::string amount = t ? t->text : "";
    for (size_t c = 0; c < 2 && c < icon.childCount(); ++c) setText(icon.child(c), amount);
    const int n = parseMoney(amount).value_or(0);
    StatsLoader* stats = canvsOBJ ? canvsOBJ->getComponent<StatsLoader>() : nullptr;
    if (!stats) return;
    const std::string_view k = kind;
    if (k == "Coin") {
        stats->addCoins(n);
        stats->updateMoney();
    } else if (k == "Diamond") {
        stats->addDiamonds(n);
        stats->updateMoney();
    } else {
        stats->addLevel(n);
        stats->updateLevel();
    }
}

engine::Object& DailyTimer::collectPanel() const {
    return need(*giftMenu, "Label/Collect");
}

void DailyTimer::hideCollectIcons(engine::Object& panel) {
    // These are the panel's icon names, not setReward's words: "Clothes" shows "Outfit" and
    // "Hairs" shows "Head".
    for (const char* icon : {"Coin", "Level", "Diamond", "Chest", "Outfit", "Head", "Hat"})
        show(panel.find(icon), false);
}

// Borrows the icon lists and fallback sprites of the ChestReward found under this object's parent.
// Without it no item is granted, but the redraw still runs.
void DailyTimer::setReward(const std::string& reward) {
    engine::Object* parent = object().parent();
    engine::Object* rewardObj = parent ? parent->find("ChestMenu/Label/Reward") : nullptr;
    ChestReward* chest = rewardObj ? rewardObj->getComponent<ChestReward>() : nullptr;
    engine::Object& panel = collectPanel();
    if (chest) {
        struct Kind {
            const char* reward;
            Item item;
            const std::vector<std::string>* icons;
            const char* panelIcon;
            const std::string* fallback;
        };
        const Kind kinds[] = {
            {"Clothes", Item::Outfit, &chest->outfit, "Outfit", &chest->outfitSprite},
            {"Hairs", Item::Hair, &chest->hairs, "Head", &chest->headSprite},
            {"Hats", Item::Hat, &chest->hats, "Hat", &chest->hatSprite}};
        for (const Kind& k : kinds) {
            if (reward != k.reward) continue;
            engine::Object& icon = need(panel, k.panelIcon);
            icon.setActive(true);
            const std::vector<int> left = unownedItems(k.item, static_cast<int>(k.icons->size()));
            // When the player owns the whole kind, the fallback sprite is shown and nothing is
            // stored.
            if (left.empty()) {
                setImageSprite(icon, *k.fallback);
                break;
            }
            // left holds item numbers, not positions: with {2, 5, 7} a draw of 1 gives item 5,
            // which picks the icon and is stored as owned.
            const int n = left[engine::random().range(0, static_cast<int>(left.size()))];
            setImageSprite(icon, (*k.icons)[n]);
            Profile().setOwned(itemWord(k.item), n);
        }
    }
    redrawOwnedItems(characterLoader.get(), characterLabels.get());
}

engine::Routine DailyTimer::onDisableMenu() {
    // Leaves the collected reward on view for two seconds of game time; the interstitial follows
    // once the panel is closed.
    co_await engine::gameSeconds(2.0);
    accept().setActive(true);
    engine::Object& panel = collectPanel();
    panel.setActive(false);
    hideCollectIcons(panel);
    if (ADLoader* ads = ADLoader::find()) ads->ShowInterstitial();
}

}  // namespace game
