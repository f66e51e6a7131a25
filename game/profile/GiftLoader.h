#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The 30 tiles of the gift menu, drawn from "Gift".
class GiftLoader : public engine::Component {
  public:
    std::string selected, normal;
    std::vector<engine::Handle<engine::Object>> gifts;

    static void describe(engine::TypeBuilder<GiftLoader>& t);
    void start() override { onLoadGifts(); }
    void onLoadGifts();
    // Takes the ticks off every tile, for a ladder that starts over.
    void clearTicks();
    // "Gift", read as a step 0 to 29; anything else is 0.
    static int step();
};

}  // namespace game
