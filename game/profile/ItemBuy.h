#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/profile/BuyDialogButton.h"
#include "game/profile/EntryRecords.h"

namespace game {

class ItemLoader;

// The buy dialog of an item list, on both "Buy" and "Cancel": "Buy" pays from the coin or diamond
// balance, marks the item owned and wears it; "Cancel" puts the worn look back.
class ItemBuy : public BuyDialogButton {
  public:
    engine::Handle<engine::Object> clickedOBJ;
    // The "Buy" images of a priced and of an unpriced entry, named in the list's data.
    std::string buy1, buy2;

    template <class T>
    static void describeBuy(engine::TypeBuilder<T>& t) {
        describeButton(t);
        t.field("buy1", &ItemBuy::buy1).field("buy2", &ItemBuy::buy2);
    }

  protected:
    // The price of the previewed item and whether it is in diamonds.
    virtual int price(const engine::Object& entry) const;
    virtual bool inDiamonds(const engine::Object& entry) const;

  private:
    void buy() override;
    void cancel() override;
    ItemLoader& loader() const;
};

class OutfitBuy : public ItemBuy {
  public:
    int costOutfit = 0;
    static void describe(engine::TypeBuilder<OutfitBuy>& t) { describeBuy(t); }
};

class HatsBuy : public ItemBuy {
  public:
    int costHat = 0;
    static void describe(engine::TypeBuilder<HatsBuy>& t) { describeBuy(t); }
};

// Hair styles all cost the same, in coins.
class AppearanceBuy : public ItemBuy {
  public:
    int costHair = 100;
    static void describe(engine::TypeBuilder<AppearanceBuy>& t) {
        describeBuy(t);
        t.field("costHair", &AppearanceBuy::costHair, 0, maxPrice);
    }

  protected:
    int price(const engine::Object&) const override { return costHair; }
    bool inDiamonds(const engine::Object&) const override { return false; }
};

}  // namespace game
