#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/common/PushButton.h"

namespace game {

class DailyTimer;

// The main menu's gift button: opens the gift menu and, while offline, checks again.
class DailyButton : public PushButton {
  public:
    engine::Handle<engine::Object> giftMenu;
    static void describe(engine::TypeBuilder<DailyButton>& t) {
        PushButton::describeButton(t);
        t.field("giftMenu", &DailyButton::giftMenu);
    }

  protected:
    bool pressGate() override;
    void onPressTaken() override;
    void onPressEnded() override;
    void onAction() override;
};

// The gift menu's Accept: collects a ready gift, or offers a video for "-30 min".
class CollectButton : public PushButton {
  public:
    engine::Handle<engine::Object> giftOBJ;
    engine::Handle<engine::Object> giftMenu;
    static void describe(engine::TypeBuilder<CollectButton>& t) {
        PushButton::describeButton(t);
        t.field("giftOBJ", &CollectButton::giftOBJ).field("giftMenu", &CollectButton::giftMenu);
    }
    engine::Routine onReward30Min();

  protected:
    bool pressGate() override;
    void onAction() override;

  private:
    DailyTimer& timer() const;
    void collectingLook();
};

// The back key of the gift menu.
class GiftBack : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    static void describe(engine::TypeBuilder<GiftBack>& t) {
        t.optionalField("audioOBJ", &GiftBack::audioOBJ);
    }
    void update() override;
};

}  // namespace game
