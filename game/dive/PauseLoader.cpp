/*
 * Fills the star row from the saved profile by swapping each slot's sprite between earned and
 * unearned.
 */
#include "game/dive/PauseLoader.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"

namespace game {

DIVER_COMPONENT(PauseLoader);

void PauseLoader::describe(engine::TypeBuilder<PauseLoader>& t) {
    t.field("levelPrefName", &PauseLoader::levelPrefName)
        .field("star", &PauseLoader::star)
        .field("star2", &PauseLoader::star2);
}

void PauseLoader::start() {
    engine::Object& stars = need(object(), "Label/Stars");
    engine::Prefs& prefs = engine::Prefs::instance();
    for (size_t i = 0; i < stars.childCount(); ++i) {
        // The child's position is the star slot: child 0 shows star 0 of the level, so the
        // children's order matters.
        const int earned = Profile(prefs).star(levelPrefName, static_cast<int>(i));
        need<engine::Image>(*stars.child(i), "Star").sprite = earned != 0 ? star : star2;
    }
}

}  // namespace game
