/*
 * Carries out the two answers to an item list's buy dialog. ItemButton::preview sets clickedOBJ to
 * the previewed entry before the dialog is used; buying charges that entry's price, saves it as
 * worn and owned, then redraws the list and the character from the profile. Cancelling runs the
 * list's own back step and restores the saved hair where a preview may have changed it.
 */
#include "game/profile/ItemBuy.h"

#include "engine/prefs/Prefs.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/MenuButtons.h"
#include "game/profile/CharacterBackSteps.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/EntryRecords.h"
#include "game/profile/ItemLists.h"
#include "game/profile/ListParts.h"
#include "game/profile/Look.h"

namespace game {

DIVER_COMPONENT(OutfitBuy);
DIVER_COMPONENT(HatsBuy);
DIVER_COMPONENT(AppearanceBuy);

ItemLoader& ItemBuy::loader() const {
    // Buy, BuyLabel, ScrollRect, the list panel.
    return needComponent<ItemLoader>(needParent(needParent(needParent(object()))));
}

int ItemBuy::price(const engine::Object& entry) const {
    return needComponent<ItemStats>(entry).price;
}

bool ItemBuy::inDiamonds(const engine::Object& entry) const {
    return needComponent<ItemStats>(entry).diamond;
}

// The refusals all come before the payment, so a refused purchase leaves the balance, the profile
// and the dialog as they were.
void ItemBuy::buy() {
    engine::Object* entry = clickedOBJ.get();
    if (!entry) return;
    ItemLoader& list = loader();
    const int cost = price(*entry);
    if (auto* o = dynamic_cast<OutfitBuy*>(this)) o->costOutfit = cost;
    if (auto* h = dynamic_cast<HatsBuy*>(this)) h->costHat = cost;
    const bool diamonds = inDiamonds(*entry);
    engine::Prefs& prefs = engine::Prefs::instance();
    // A balance equal to the price is enough: 100 coins buy an item that costs 100. A price of
    // zero or less sells nothing, which also keeps a negative cost from adding money.
    if (cost <= 0 || (diamonds ? Profile(prefs).diamonds() : Profile(prefs).coins()) < cost) return;
    engine::Object& dialog = needParent(object());
    // The preview hides Coins for an unpriced outfit, so a hidden row means it is not for sale,
    // whatever its record says.
    if (list.item() == Item::Outfit && !need(dialog, "Coins").activeSelf()) return;
    playPurchaseSound(audioOBJ);
    StatsLoader& stats = statsLoaderOf(object());
    if (diamonds)
        stats.addDiamonds(-cost);
    else
        stats.addCoins(-cost);
    // In the hair list a tile's position is not its item number, so itemAt translates it before it
    // is saved.
    const int n = list.itemAt(entryPosition(*entry));
    const char* word = itemWord(list.item());
    Profile(prefs).setWorn(word, n);
    Profile(prefs).setOwned(word, n);
    // The saved flag is 0 when the item leaves the hair showing and 1 when it covers it.
    if (list.item() == Item::Outfit) Profile(prefs).setOutfitHair(entryWithHair(*entry) ? 0 : 1);
    if (list.item() == Item::Hat) Profile(prefs).setHatHair(entryWithHair(*entry) ? 0 : 1);
    showBuyDialog(needParent(dialog), false);
    // Reads the worn and owned marks back from the profile, so it must follow the writes above.
    list.refresh();
    if (CharacterLoader* loader = menuCharacterLoader(object())) loader->onLoadGOT();
}

void ItemBuy::cancel() {
    ItemLoader& list = loader();
    engine::Object& menu = characterMenuOf(object());
    setScrolling(needParent(needParent(object())), true);
    CharacterBackSteps back(need<MenuButtons>(menu, "BackButton"));
    switch (list.item()) {
        case Item::Outfit:
            back.OutfitsBack();
            break;
        case Item::Hat:
            back.HatsBack();
            break;
        case Item::Hair:
            back.AppearanceBack();
            break;
    }
    playClick(0.5f, 0.7f);
    // Previewing an outfit or a hat can swap the hair mesh as well, so the saved one is put back.
    if (list.item() != Item::Hair) PreviewModel::of(object()).showSavedHair();
}

}  // namespace game
