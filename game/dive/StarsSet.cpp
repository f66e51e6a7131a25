/*
 * Copies the chosen level's goal texts into the rows, stopping at the shorter of the two lists;
 * without a chosen level the rows stay unchanged.
 */
#include "game/dive/StarsSet.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/common/SceneLookup.h"
#include "game/menu/PlayButtons.h"

namespace game {

DIVER_COMPONENT(StarsSet);

void StarsSet::awake() {
    if (!PlayButtons::stars) return;
    const auto& texts = *PlayButtons::stars;
    for (size_t i = 0; i < object().childCount() && i < texts.size(); ++i)
        need<engine::Text>(*object().child(i), "Text").text = texts[i];
}

}  // namespace game
