#pragma once

namespace game {

// What the menu's back button asks of the chest panel's "Collect" button: take the reward shown.
// The chest panel lives above the menu, so the menu reaches it through this.
class ChestCollect {
  public:
    virtual void onCollectChest() = 0;

  protected:
    ~ChestCollect() = default;
};

}  // namespace game
