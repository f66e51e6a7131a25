#include "game/menu/MapsButton.h"

namespace game {

DIVER_COMPONENT(MapsButton);

void MapsButton::describe(engine::TypeBuilder<MapsButton>& t) {
    t.field("backSprite", &MapsButton::backSprite);
}

}  // namespace game
