/*
 * Draws the tricks list from the stored profile and turns clicks on it into a choice or a
 * purchase. An entry's position under "Content" is its trick number in the store, so the order of
 * the children matters. The loader paints the entries, a click either stores an owned trick or
 * fills the buy dialog, and a purchase writes the store first and then has the loader paint again.
 * Both ways of getting a trick end in giveTrickToDive, which reads the number back from the store.
 */
#include "game/profile/TricksList.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/dive/FlipController.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/MenuButtons.h"
#include "game/profile/CharacterBackSteps.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/ListParts.h"
#include "game/profile/Look.h"

namespace game {

DIVER_COMPONENT(TricksLoader);
DIVER_COMPONENT(TricksButton);
DIVER_COMPONENT(TricksBuy);

namespace {

// Tints the face, picture and name together. The price, "Text (1)", is left out because it has its
// own colour.
void colourTrickEntry(engine::Object& entry, engine::Color32 light) {
    setImageColor(&entry, light);
    setImageColor(entry.find("Icon"), light);
    setImageColor(entry.find("Text"), light);
}

}  // namespace

engine::Object& TricksLoader::content() const {
    return need(object(), "ScrollRect/Content");
}

// Can run again at any time, as after a purchase: the first pass puts every entry back to the
// plain, bright state, so no old frame or fading survives. Framing and fading then follow on top
// of that.
void TricksLoader::onLoadTricks() {
    engine::Object& list = content();
    engine::Prefs& prefs = engine::Prefs::instance();
    const int count = static_cast<int>(list.childCount());
    const int trick = Profile(prefs).checkedWorn(Profile::trickItem, count);
    for (int n = 0; n < count; ++n) {
        engine::Object& entry = *list.child(static_cast<size_t>(n));
        setImageSprite(entry, label1);
        colourTrickEntry(entry, opaqueWhite);
        // An owned trick has nothing left to pay: its price is hidden.
        if (engine::Object* price = entry.find("Text (1)"))
            price->setActive(!isOwned(Profile(prefs), Profile::trickItem, n));
    }
    // With 5 entries, positions 0 to 4 can be framed; a trick of 5 here frames nothing and leaves
    // selectedLabel as it was.
    if (trick < count) {
        engine::Object& chosen = *list.child(static_cast<size_t>(trick));
        setImageSprite(chosen, label2);
        selectedLabel = &chosen;
    }
    for (int n = 0; n < count; ++n)
        if (!isOwned(Profile(prefs), Profile::trickItem, n)) {
            engine::Object& entry = *list.child(static_cast<size_t>(n));
            colourTrickEntry(entry, fadedWhite);
            setImageColor(entry.find("Text (1)"), priceColor.value);
        }
}

// Climbs from "Content" over "ScrollRect" to the panel, the reverse of the path in content(); a
// level added between them would break both.
TricksLoader& TricksButton::loader() const {
    return needComponent<TricksLoader>(needParent(needParent(object())));
}

void TricksButton::awake() {
    audioOBJ = loader().audioOBJ;
}

// Child 0 of the rigs is not a trick, so trick 2 takes child 3. Without a flip controller or rigs
// nothing happens, which lets the list call this in any scene. A missing rig leaves activeFlip
// unchanged.
void giveTrickToDive(engine::Object& from) {
    FlipController* fc = levelFlipController(from);
    if (!fc || !fc->animationRigs) return;
    const int trick = Profile().worn(Profile::trickItem);
    if (engine::Object* rig = fc->animationRigs->child(static_cast<size_t>(trick) + 1)) {
        fc->activeFlip = rig;
        fc->setPlayerDirection();
    }
}

// An owned trick that is not framed becomes the chosen one, the framed one only clicks, and an
// unowned one opens the dialog. Nothing is paid here.
void TricksButton::OnTricksClick(engine::Object& entry) {
    TricksLoader& list = loader();
    const int n = entryPosition(entry);
    if (entryLooksOwned(entry)) {
        if (imageSprite(entry) != list.label2) {
            if (engine::Object* framed = list.selectedLabel.get()) {
                setImageSprite(*framed, list.label1);
                // The next click finds the frame to remove through this handle, so it has to move
                // together with the frame.
                list.selectedLabel = &entry;
                setImageSprite(entry, list.label2);
            }
            // Stored before giveTrickToDive, which takes the trick from the store and not from the
            // clicked entry.
            Profile().setWorn(Profile::trickItem, n);
            giveTrickToDive(object());
        }
    } else {
        resetTile(entry);
        engine::Object& scroll = needParent(object());
        showBuyDialog(scroll, true);
        engine::Object& dialog = need(scroll, "BuyLabel");
        // Only "Buy" learns which entry was clicked; cancel() does not use it.
        need<TricksBuy>(dialog, "Buy").clickedOBJ = &entry;
        engine::Object& icon = need(dialog, "Trick Icon");
        if (engine::Object* own = entry.find("Icon")) {
            setImageSprite(icon, imageSprite(*own));
            icon.transform().setLocalRotation(own->transform().localRotation());
        }
        engine::Object& coins = need(dialog, "Coins");
        coins.setActive(true);
        setTextPair(coins, std::to_string(needComponent<TricksStats>(entry).price));
    }
    playRandomClick(audioOBJ, 0.8f, 1.1f);
}

// Checks everything before changing anything: with a price of 500, 499 coins change nothing and
// 500 are enough. A price of 0 or less is refused, not treated as free.
void TricksBuy::buy() {
    engine::Object* entry = clickedOBJ.get();
    if (!entry) return;
    costTrick = needComponent<TricksStats>(*entry).price;
    engine::Prefs& prefs = engine::Prefs::instance();
    if (costTrick <= 0 || Profile(prefs).coins() < costTrick) return;
    playPurchaseSound(audioOBJ);
    statsLoaderOf(object()).addCoins(-costTrick);
    const int n = entryPosition(*entry);
    // Worn and owned must both be stored before onLoadTricks() below, which draws the frame, the
    // fading and the prices from them.
    Profile(prefs).setWorn(Profile::trickItem, n);
    Profile(prefs).setOwned(Profile::trickItem, n);
    // The button's parent is the dialog and the dialog's parent is the scroll object; the loader
    // sits one level above that.
    engine::Object& scroll = needParent(needParent(object()));
    showBuyDialog(scroll, false);
    needComponent<TricksLoader>(needParent(scroll)).onLoadTricks();
    giveTrickToDive(object());
}

// In the "Menu" scene the character menu's own back step closes the dialog; elsewhere it is hidden
// directly.
void TricksBuy::cancel() {
    engine::Object& scroll = needParent(needParent(object()));
    setScrolling(scroll, true);
    if (engine().activeSceneName() == "Menu")
        CharacterBackSteps(need<MenuButtons>(characterMenuOf(object()), "BackButton")).TricksBack();
    else
        showBuyDialog(scroll, false);
    playClick(0.5f, 0.7f);
}

}  // namespace game
