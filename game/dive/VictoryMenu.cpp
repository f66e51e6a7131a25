#include "game/dive/VictoryMenu.h"

namespace game {

void VictoryMenu::describe(engine::TypeBuilder<VictoryMenu>& t) {
    t.field("levelPrefab", &VictoryMenu::levelPrefab)
        .field("star", &VictoryMenu::star)
        .field("star2", &VictoryMenu::star2)
        .field("audioOBJ", &VictoryMenu::audioOBJ);
}

DIVER_COMPONENT(VictoryMenu);

}  // namespace game
