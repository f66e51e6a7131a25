/*
 * Dresses a character's model from the stored profile and, in the "Menu" scene, lists which items
 * the player owns. awake finds the hair, hat and body parts first, because onLoadCharacter
 * dereferences those handles. onLoadGOT can be run again after a purchase or reward, since it
 * rebuilds its lists from nothing.
 */
#include "game/profile/CharacterLoader.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/profile/CharacterManager.h"
#include "game/profile/Look.h"

namespace game {

DIVER_COMPONENT(CharacterLoader);

engine::Object& CharacterLoader::model() const {
    if (engine::Object* m = object().child(0)) return *m;
    return need(object(), "Model root");
}

const CharacterManager& CharacterLoader::characterManager() const {
    return CharacterManager::shared();
}

void CharacterLoader::awake() {
    engine::Object& root = model();
    engine::Object& head = need(root, headPath);
    hairOBJ = &need(head, "Hair");
    hatOBJ = &need(head, "Hat");
    outfitOBJ = &need(root, "Model");
    onLoadCharacter();
    if (engine().activeSceneName() == "Menu") onLoadGOT();
}

void CharacterLoader::onLoadCharacter() {
    const CharacterManager& m = characterManager();
    const Look look = Look::read(Profile(), m);
    // Takes the character object, not the model, because changeGender steps down to the first
    // child itself.
    CharacterManager::changeGender(look.isMale() ? 0 : 1, object());
    // Stored colours count from 1 and the arrays from 0, so skin colour 1 is entry 0; a 0 here
    // would index out of range.
    CharacterManager::setMaterial(*outfitOBJ, m.skinColor[look.skinColor - 1]);
    const engine::Material& hair = m.hairColor[look.hairColor - 1];
    CharacterManager::setMaterial(*hairOBJ, hair);
    if (engine::Object* brows = model().find("Eyebrows"))
        CharacterManager::setMaterial(*brows, hair);
    CharacterManager::setMesh(*hairOBJ, m.hairMeshRule(look.hair, look.hatHair, look.outfitHair));
    CharacterManager::setMesh(*hatOBJ, m.hats[look.hat]);
    CharacterManager::ChangeSkinnedMesh(*outfitOBJ, m.outfits[look.outfit]);
}

void CharacterLoader::onLoadGOT() {
    const CharacterManager& m = characterManager();
    engine::Prefs& prefs = engine::Prefs::instance();
    // Keeps the indices whose flag is exactly 1, in ascending order: flags 1, 0, 1 give 0 and 2.
    auto owned = [&](const char* word, size_t count, std::vector<int>& out) {
        out.clear();
        for (int i = 0; i < static_cast<int>(count); ++i)
            if (Profile(prefs).owned(word, i) == 1) out.push_back(i);
    };
    owned(Profile::hairItem, m.hairs.size(), indexHairs);
    owned(Profile::outfitItem, m.outfits.size(), indexOutfit);
    owned(Profile::hatItem, m.hats.size(), indexHats);
}

}  // namespace game
