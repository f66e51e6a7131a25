#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/MenuReturn.h"

namespace game {

// The canvas of "Menu" and of every level: sets the scene up, owns the balances and the player
// level, and writes numbers the compact way.
class StatsLoader : public engine::Component, public MenuReturn {
  public:
    // Text objects of the top bar.
    engine::Handle<engine::Object> coinsOBJ;
    engine::Handle<engine::Object> diamondOBJ;
    engine::Handle<engine::Object> levelOBJ;

    void awake() override;

    void addCoins(int coins);
    void addDiamonds(int diamonds);
    void updateMoney();
    // Adds the points one by one: a point that finds the bar above 0.995 empties it and raises
    // the level (not above 100) instead of filling it.
    void addLevel(int levelLength);
    void updateLevel();
    // Sets the mixer's volumes from the settings, one frame after the set-up.
    engine::Routine setMixer();

    static std::string convertNumb(int coins);

    static void resetStatics();
    static void describe(engine::TypeBuilder<StatsLoader>& t);

  private:
    // In "Menu": back on the level list of the map whose tile was tapped last, scrolled as it was.
    void reopenLastMap();
};

// 0 dB when the setting is on, silence when it is 0.
void applyMixerSettings();

}  // namespace game
