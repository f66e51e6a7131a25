#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// A price in coins or diamonds, never past what a player's purse holds.
constexpr int maxPrice = 1000000;

// The record of an outfit or hat entry: whether the hair shows with it, and its price.
class ItemStats : public engine::Component {
  public:
    bool withHair = true;
    int price = 0;
    bool diamond = false;

    template <class T>
    static void describeItem(engine::TypeBuilder<T>& t) {
        t.field("withHair", &ItemStats::withHair)
            .field("price", &ItemStats::price, 0, maxPrice)
            .field("diamond", &ItemStats::diamond);
    }
};

class OutfitStats : public ItemStats {
  public:
    static void describe(engine::TypeBuilder<OutfitStats>& t) { describeItem(t); }
};

class HatsStats : public ItemStats {
  public:
    static void describe(engine::TypeBuilder<HatsStats>& t) { describeItem(t); }
};

// A trick entry's price in coins.
class TricksStats : public engine::Component {
  public:
    int price = 0;

    static void describe(engine::TypeBuilder<TricksStats>& t) {
        t.field("price", &TricksStats::price, 0, maxPrice);
    }
};

// On the hair list's "Content": the hair index of each entry in display order, as decimal text.
class AppearanceIndex : public engine::Component {
  public:
    std::vector<std::string> hairIndex;

    static void describe(engine::TypeBuilder<AppearanceIndex>& t) {
        t.field("hairIndex", &AppearanceIndex::hairIndex);
    }
};

// What a list's click component does with a clicked entry.
class EntryClickHandler : public engine::Component {
  public:
    virtual void onEntryClick(engine::Object& entry) = 0;
};

// On each list entry: hands its click to the nearest click component above it (the list's
// "Content"). Entries act on a click and do not take the press latch.
class ListEntry : public engine::Component {
  public:
    unsigned pointerEvents() const override { return engine::PointerEvent::Click; }
    void onPointerClick(const engine::PointerEvent&) override;
};

}  // namespace game
