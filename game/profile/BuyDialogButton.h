#pragma once

#include "game/common/PushButton.h"

namespace game {

// A buy dialog's "Buy" or "Cancel" (form P): the object's name picks the step.
class BuyDialogButton : public PushButton {
  protected:
    Form form() const override { return Form::P; }
    void onAction() override;

  private:
    virtual void buy() = 0;
    virtual void cancel() = 0;
};

}  // namespace game
