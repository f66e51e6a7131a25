#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/common/ChestCollect.h"
#include "game/common/PushButton.h"
#include "game/profile/ItemLists.h"

namespace game {

// The item numbers of a kind that the player does not own, ascending, out of `count`. Outfits
// without a price never count: chests and gifts do not hand them out.
std::vector<int> unownedItems(Item item, int count);

// After a won item: the model and the three item lists show it as owned.
void redrawOwnedItems(engine::Object* characterLoader, engine::Object* characterLabels);

// The chest panel's reward: the draw, stored at once, then a 2.5 s spin over the four icons.
class ChestReward : public engine::Component {
  public:
    engine::Handle<engine::Object> characterLoader;
    engine::Handle<engine::Object> statsLoader;
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> characterLabels;
    std::string outfitSprite, hatSprite, headSprite;
    // One icon per item number; their lengths are the numbers of items.
    std::vector<std::string> hairs, outfit, hats;
    bool isSpinning = false;

    static void describe(engine::TypeBuilder<ChestReward>& t);

    void onChestReward();
    engine::Routine onChestRewardSlot();

  private:
    // What a chest gives: diamonds (choose 1) or an unowned hair, hat or outfit (2 to 4).
    struct Draw {
        int choose = 1;
        int diamonds = 0;
        std::string sprite;
    };
    // Draws the reward and stores it.
    Draw drawReward();
    // One step of the spin: the icon of counter, with a new unowned item on it.
    void showSpinFrame(engine::Object& icons, int counter);
    // A random icon of an unowned item, or the fallback.
    const std::string& spinIcon(const std::vector<std::string>& icons, Item item,
                                const std::string& fallback) const;
};

// "Open" and "Collect" of the chest panel.
class ChestButtons : public PushButton, public ChestCollect {
  public:
    static void describe(engine::TypeBuilder<ChestButtons>& t) { PushButton::describeButton(t); }
    void onCollectChest() override;

  protected:
    void onAction() override;
    void onPressTaken() override;
    void onPressEnded() override;
};

// The back key while the chest panel is open; refused during a spin.
class ChestBack : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    static void describe(engine::TypeBuilder<ChestBack>& t) {
        t.optionalField("audioOBJ", &ChestBack::audioOBJ);
    }
    void update() override;
};

}  // namespace game
