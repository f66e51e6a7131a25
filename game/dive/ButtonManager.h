#pragma once

#include "game/common/PushButton.h"

namespace game {

// The level screen's pause and tricks buttons and the buttons that close those two menus, told
// apart by the name of their object.
class ButtonManager : public PushButton {
  public:
    // On the pause menu's "CloseButton": back to the dive, with the dive control's touch state.
    void onClosePause();
    // On the tricks menu's "BackButton".
    void onCloseTricks();

    static void describe(engine::TypeBuilder<ButtonManager>& t) { describeButton(t); }

  protected:
    void onAction() override;

  private:
    void openPause();
    void openTricks();
};

// The level canvas's top-bar displays, shown only while a menu is open.
void showTopBar(engine::Object& canvas, bool shown);
// Whether the dive control's full-screen image takes touches.
void setDiveTouches(engine::Object& canvas, bool on);

}  // namespace game
