/*
 * Draws the outfit, hat and hair lists and answers taps on their entries. refresh() rebuilds a
 * list from the saved profile: the worn item gets the label2 frame and items not owned are faded.
 * A tap on an owned entry wears it, changing the model and the profile together; a tap on another
 * entry changes only the model and opens the buy dialog, where ItemBuy takes over. All three lists
 * share one rule for hair: the full mesh shows only while neither the hat nor the outfit covers
 * it.
 */
#include "game/profile/ItemLists.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/ItemBuy.h"
#include "game/profile/ListParts.h"
#include "game/profile/Look.h"
#include "game/profile/UnpricedOutfits.h"

namespace game {

DIVER_COMPONENT(OutfitLoader);
DIVER_COMPONENT(HatsLoader);
DIVER_COMPONENT(AppearanceLoader);
DIVER_COMPONENT(OutfitButton);
DIVER_COMPONENT(HatsButton);
DIVER_COMPONENT(AppearanceButton);

namespace {

void colourItemEntry(engine::Object& entry, engine::Color32 c, bool withIcon) {
    setImageColor(&entry, c);
    if (withIcon) setImageColor(entry.find("Icon"), c);
}

}  // namespace

const char* itemWord(Item item) {
    switch (item) {
        case Item::Outfit:
            return Profile::outfitItem;
        case Item::Hat:
            return Profile::hatItem;
        // Hair leaves the switch and shares the final return, so the function gives a word on
        // every path.
        case Item::Hair:
            break;
    }
    return Profile::hairItem;
}

// An entry without ItemStats counts as leaving the hair visible.
bool entryWithHair(const engine::Object& entry) {
    if (const auto* s = entry.getComponent<ItemStats>()) return s->withHair;
    return true;
}

// Stops early without a player object and skips the head's parts without a head, so parts can be
// absent; callers test root or hair before using the model.
PreviewModel PreviewModel::of(engine::Object& inMenu) {
    PreviewModel m;
    m.root = characterRotateOf(inMenu).playerOBJ.get();
    if (!m.root) return m;
    m.body = m.root->find("Model");
    if (engine::Object* head = m.root->find(CharacterLoader::headPath)) {
        m.hair = head->find("Hair");
        m.hat = head->find("Hat");
    }
    return m;
}

void PreviewModel::showSavedHair() const {
    if (!hair) return;
    const CharacterManager& cm = CharacterManager::shared();
    const Look look = Look::read(Profile(), cm);
    // The hair number alone does not pick the mesh: the saved hat and outfit flags take part too.
    CharacterManager::setMesh(*hair, cm.hairMeshRule(look.hair, look.hatHair, look.outfitHair));
}

engine::Object& ItemLoader::content() const {
    return need(object(), "ScrollRect/Content");
}

const CharacterManager& ItemLoader::characterManager() const {
    return CharacterManager::shared();
}

// Outfits and hats are numbered by position, but hair goes through hairIndex. If that holds 2, 0,
// 1, position 0 is hair 2. A position out of range or a value that does not parse gives -1.
int ItemLoader::itemAt(int position) const {
    if (item() != Item::Hair) return position;
    const auto& index = needComponent<AppearanceIndex>(content()).hairIndex;
    if (position < 0 || static_cast<size_t>(position) >= index.size()) return -1;
    return parseMoney(index[static_cast<size_t>(position)]).value_or(-1);
}

// The inverse of itemAt, found by searching: with hairIndex 2, 0, 1, hair 2 is at position 0.
// Gives -1 when no tile shows the item.
int ItemLoader::positionOf(int n) const {
    const int count = static_cast<int>(content().childCount());
    for (int k = 0; k < count; ++k)
        if (itemAt(k) == n) return k;
    return -1;
}

// The order matters: every tile is first reset to the plain label and full colour, then the worn
// one is framed, and the unowned ones are faded last. Fading before the reset would be undone by
// it.
void ItemLoader::refresh() {
    const CharacterManager& cm = characterManager();
    const Look look = Look::read(Profile(), cm);
    // The cast relies on item() alone, so a list that returns Item::Outfit must be an
    // OutfitLoader; the same holds below for Item::Hair and AppearanceLoader.
    if (item() == Item::Outfit) static_cast<OutfitLoader*>(this)->onLoadGender();
    engine::Object& list = content();
    const int count = static_cast<int>(list.childCount());
    for (int k = 0; k < count; ++k) {
        engine::Object& entry = *list.child(static_cast<size_t>(k));
        setImageSprite(entry, label1);
        colourItemEntry(entry, opaqueWhite, true);
    }
    int worn = 0;
    switch (item()) {
        case Item::Outfit:
            worn = look.outfit;
            selectedOBJ = cm.outfits[static_cast<size_t>(worn)];
            break;
        case Item::Hat:
            worn = look.hat;
            selectedOBJ = cm.hats[static_cast<size_t>(worn)];
            break;
        case Item::Hair:
            worn = look.hair;
            selectedOBJ = cm.hairs[static_cast<size_t>(worn)];
            break;
    }
    // When the worn item has no tile, nothing is framed and selectedLabel keeps its earlier
    // target.
    if (const int k = positionOf(worn); k >= 0) {
        engine::Object& framed = *list.child(static_cast<size_t>(k));
        setImageSprite(framed, label2);
        selectedLabel = &framed;
    }
    if (item() == Item::Hair) {
        auto& sorted = static_cast<AppearanceLoader*>(this)->sortedOBJ;
        // sortedOBJ holds the tiles by hair number instead of position: with hairIndex 2, 0, 1 it
        // becomes child 1, child 2, child 0. Numbers outside the list are left out, and a hair
        // without a tile keeps an empty slot.
        sorted.assign(static_cast<size_t>(count), {});
        for (int k = 0; k < count; ++k)
            if (const int h = itemAt(k); h >= 0 && h < count)
                sorted[static_cast<size_t>(h)] = list.child(static_cast<size_t>(k));
    }
    for (int k = 0; k < count; ++k)
        if (!isOwned(Profile(), itemWord(item()), itemAt(k)))
            colourItemEntry(*list.child(static_cast<size_t>(k)), fadedWhite, true);
}

// The last two entries must be the starter outfits, male then female: of 10 entries, 8 is the male
// one and 9 the female one. Only the one matching the saved gender stays active, so appending an
// outfit after them would break this.
void OutfitLoader::onLoadGender() {
    engine::Object& list = content();
    const size_t c = list.childCount();
    if (c < 2) return;
    const bool male = Profile().gender() == 1;
    engine::Object& maleStarter = *list.child(c - 2);
    engine::Object& femaleStarter = *list.child(c - 1);
    maleStarter.setActive(male);
    femaleStarter.setActive(!male);
    engine::Object& hidden = male ? femaleStarter : maleStarter;
    engine::Object& shown = male ? maleStarter : femaleStarter;
    // A frame on the starter being hidden would vanish with it, so it moves to the other starter.
    if (imageSprite(hidden) == label2) {
        setImageSprite(hidden, label1);
        setImageSprite(shown, label2);
        selectedLabel = &shown;
    }
}

// This component sits on the list's Content, so the loader is two parents up, past ScrollRect.
ItemLoader& ItemButton::loader() const {
    return needComponent<ItemLoader>(needParent(needParent(object())));
}

void ItemButton::awake() {
    audioOBJ = loader().audioOBJ;
}

// An entry with no valid item number, a missing model or an item already framed as worn changes
// nothing, but the click still sounds.
void ItemButton::onEntryClick(engine::Object& entry) {
    ItemLoader& list = loader();
    const int n = list.itemAt(entryPosition(entry));
    const PreviewModel model = PreviewModel::of(object());
    if (n >= 0 && model.root) {
        if (entryLooksOwned(entry)) {
            if (imageSprite(entry) != list.label2) wear(entry, n, model);
        } else {
            preview(entry, n, model);
        }
    }
    playRandomClick(audioOBJ, 0.8f, 1.1f);
}

// Applies an owned item at once: frame, mesh and profile change together, with no dialog. The
// number n indexes the manager's meshes directly, so it must come from itemAt and not be negative.
void ItemButton::wear(engine::Object& entry, int n, const PreviewModel& model) {
    ItemLoader& list = loader();
    const CharacterManager& cm = list.characterManager();
    if (engine::Object* framed = list.selectedLabel.get()) {
        setImageSprite(*framed, list.label1);
        list.selectedLabel = &entry;
        setImageSprite(entry, list.label2);
    }
    engine::Prefs& p = engine::Prefs::instance();
    const bool withHair = entryWithHair(entry);
    const int hair = Look::read(Profile(p), cm).hair;
    switch (list.item()) {
        case Item::Outfit:
            CharacterManager::ChangeSkinnedMesh(*model.body, cm.outfits[static_cast<size_t>(n)]);
            Profile(p).setWorn(Profile::outfitItem, n);
            Profile(p).setOutfitHair(withHair ? 0 : 1);
            // An outfit that covers the hair forces the under-hat mesh. One that does not brings
            // back the full hair only if the hat's flag is 0; with a covering hat still on, the
            // mesh is left alone. The hat case below mirrors this with the outfit's flag.
            if (!withHair)
                CharacterManager::setMesh(*model.hair, cm.underHatHair(hair));
            else if (Profile(p).hatHair() == 0)
                CharacterManager::setMesh(*model.hair, cm.hairs[static_cast<size_t>(hair)]);
            list.selectedOBJ = cm.outfits[static_cast<size_t>(n)];
            break;
        case Item::Hat:
            CharacterManager::setMesh(*model.hat, cm.hats[static_cast<size_t>(n)]);
            Profile(p).setWorn(Profile::hatItem, n);
            Profile(p).setHatHair(withHair ? 0 : 1);
            if (!withHair)
                CharacterManager::setMesh(*model.hair, cm.underHatHair(hair));
            else if (Profile(p).outfitHair() == 0)
                CharacterManager::setMesh(*model.hair, cm.hairs[static_cast<size_t>(hair)]);
            list.selectedOBJ = cm.hats[static_cast<size_t>(n)];
            break;
        case Item::Hair: {
            // One covering item, hat or outfit, is enough to need the under-hat version of the new
            // hair.
            const bool hidden = Profile(p).hatHair() != 0 || Profile(p).outfitHair() != 0;
            const auto& mesh = hidden ? cm.underHatHair(n) : cm.hairs[static_cast<size_t>(n)];
            CharacterManager::setMesh(*model.hair, mesh);
            Profile(p).setWorn(Profile::hairItem, n);
            list.selectedOBJ = mesh;
            break;
        }
    }
}

// Changes the model without writing the profile, so the saved look can be restored if the player
// cancels.
void ItemButton::preview(engine::Object& entry, int n, const PreviewModel& model) {
    ItemLoader& list = loader();
    const CharacterManager& cm = list.characterManager();
    engine::Prefs& p = engine::Prefs::instance();
    const bool withHair = entryWithHair(entry);
    const int hair = Look::read(Profile(p), cm).hair;
    resetTile(entry);
    engine::Object& scroll = needParent(object());
    // Gives an empty mesh when the part or its renderer is missing.
    auto meshOn = [](engine::Object* o) {
        auto* r = o ? o->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
        return r ? r->sharedMesh() : engine::SkinnedMesh{};
    };
    switch (list.item()) {
        case Item::Outfit:
            // Keeps the mesh shown before the preview, so it has to be read before the model is
            // changed.
            list.selectedOBJ = meshOn(model.body);
            CharacterManager::ChangeSkinnedMesh(*model.body, cm.outfits[static_cast<size_t>(n)]);
            // With a hat that covers the hair (flag 1) the outfit has no say and the mesh stays.
            // With flag 0 the outfit's withHair picks between the full and the under-hat mesh.
            if (Profile(p).hatHair() == 0)
                CharacterManager::setMesh(*model.hair, withHair
                                                           ? cm.hairs[static_cast<size_t>(hair)]
                                                           : cm.underHatHair(hair));
            break;
        case Item::Hat:
            list.selectedOBJ = meshOn(model.hat);
            CharacterManager::setMesh(*model.hat, cm.hats[static_cast<size_t>(n)]);
            if (Profile(p).outfitHair() == 0)
                CharacterManager::setMesh(*model.hair, withHair
                                                           ? cm.hairs[static_cast<size_t>(hair)]
                                                           : cm.underHatHair(hair));
            break;
        case Item::Hair: {
            list.selectedOBJ = meshOn(model.hair);
            const bool hidden = Profile(p).hatHair() != 0 || Profile(p).outfitHair() != 0;
            CharacterManager::setMesh(
                *model.hair, hidden ? cm.underHatHair(n) : cm.hairs[static_cast<size_t>(n)]);
            break;
        }
    }
    engine::Object& dialog = need(scroll, "BuyLabel");
    // The dialog shows the item it sells.
    if (engine::Object* shown = dialog.find("Item Icon"))
        if (engine::Object* own = entry.find("Icon/Swatch"))
            setImageSprite(*shown, imageSprite(*own));
    // Hair is skipped here because its price comes from AppearanceBuy and not from the entry's
    // ItemStats.
    if (list.item() != Item::Hair) {
        const auto& record = needComponent<ItemStats>(entry);
        engine::Object& coins = need(dialog, "Coins");
        auto& buy = need<ItemBuy>(dialog, "Buy");
        const bool unpriced = list.item() == Item::Outfit && isUnpricedOutfit(n);
        // ItemBuy::buy reads this row's state and refuses an outfit while it is hidden, so it does
        // more than hide the price.
        coins.setActive(!unpriced);
        if (list.item() == Item::Outfit)
            setImageSprite(buy.object(), unpriced ? buy.buy2 : buy.buy1);
        if (!unpriced) setTextPair(coins, std::to_string(record.price));
        engine::Object& icon = need(coins, "Icon");
        setImageSprite(icon, record.diamond ? diamond : coin);
        // The two currency icons each have their own size and scale, so both are set on every
        // preview; otherwise a coin would keep the diamond's shape after a diamond item.
        if (auto* rect = icon.getComponent<engine::RectTransform>())
            rect->sizeDelta = record.diamond ? diamondSize.value : coinSize.value;
        icon.transform().setLocalScale(
            glm::vec3(record.diamond ? diamondScale.value : coinScale.value));
    }
    showBuyDialog(scroll, true);
    // Tells the dialog which entry it sells; without a live entry here, buy() returns at once.
    need<ItemBuy>(dialog, "Buy").clickedOBJ = &entry;
}

}  // namespace game
