/*
 * Sends a press to buy or cancel by the object's name; any other name does nothing.
 */
#include "game/profile/BuyDialogButton.h"

namespace game {

void BuyDialogButton::onAction() {
    if (object().name() == "Buy")
        buy();
    else if (object().name() == "Cancel")
        cancel();
}

}  // namespace game
