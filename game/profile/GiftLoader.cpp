/*
 * Draws the gift ladder from the saved step: tiles before it are ticked and dimmed, and the tile
 * at it gets the selected sprite. Drawing only adds marks; clearTicks is what removes the ticks.
 */
#include "game/profile/GiftLoader.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/profile/DailyTimer.h"
#include "game/profile/ListParts.h"

namespace game {

DIVER_COMPONENT(GiftLoader);

namespace {

constexpr engine::Color32 kDimmed{255, 255, 255, 50};

void setTextColor(engine::Object* o, engine::Color32 c) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->color = c;
}

// A collected tile carries a tick and is dimmed, its amount's coin mark hidden.
void markTile(engine::Object& tile, bool collected) {
    const engine::Color32 colour = collected ? kDimmed : engine::Color32{255, 255, 255, 255};
    show(tile.find("Tick"), collected);
    setImageColor(&tile, colour);
    engine::Object* icon = tile.find("Icon");
    setImageColor(icon, colour);
    // Child 0 is the coin mark and child 1 the amount's text; an icon with fewer than two children
    // keeps both as they are.
    if (icon && icon->childCount() > 1) {
        icon->child(0)->setActive(!collected);
        setTextColor(icon->child(1), colour);
    }
}

}  // namespace

void GiftLoader::describe(engine::TypeBuilder<GiftLoader>& t) {
    t.field("selected", &GiftLoader::selected)
        .field("normal", &GiftLoader::normal)
        .field("gifts", &GiftLoader::gifts);
}

// With 30 steps a saved 29 stays 29, while 30 or -1 reads as 0.
int GiftLoader::step() {
    const int s = Profile().gift();
    return s >= 0 && s < DailyTimer::steps ? s : 0;
}

// At step 3, tiles 0, 1 and 2 are ticked and tile 3 is selected. A list shorter than the step just
// draws fewer marks, and empty handles are skipped.
void GiftLoader::onLoadGifts() {
    const int s = step();
    for (int k = 0; k < s && k < static_cast<int>(gifts.size()); ++k) {
        if (engine::Object* tile = gifts[k].get()) markTile(*tile, true);
    }
    if (s < static_cast<int>(gifts.size()) && gifts[s]) setImageSprite(*gifts[s], selected);
}

void GiftLoader::clearTicks() {
    for (auto& g : gifts)
        if (g) markTile(*g, false);
}

}  // namespace game
