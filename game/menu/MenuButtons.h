#pragma once

#include "game/common/PushButton.h"

namespace game {

// The main menu's push buttons and every panel's "BackButton" (form C). The action is picked by
// the object's name; a back button's by its panel's name and the face it shows. The class also
// resets the press latch every push button shares.
class MenuButtons : public PushButton {
  public:
    // One step back inside the panel that holds this back button.
    void onBackLevelLabel();
    void onQuestBack();

    static void resetStatics() { isHovering = false; }
    static void describe(engine::TypeBuilder<MenuButtons>& t) { PushButton::describeButton(t); }

  protected:
    void onAction() override;
    void onPressTaken() override;
    void onPressEnded() override;

  private:
    void openQuestMenu(engine::Object& menu);
    void openChestMenu(engine::Object& menu);
    void back();
};

// The back key went down in this frame and no push button is held.
bool backKeyPressed();

}  // namespace game
