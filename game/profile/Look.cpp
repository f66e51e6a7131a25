/*
 * Ownership test and reading of the saved look from the profile.
 */
#include "game/profile/Look.h"

#include "game/profile/CharacterManager.h"

namespace game {

bool isOwned(const Profile& profile, std::string_view word, int n) {
    return profile.owned(word, n) != 0;
}

// The list sizes of the manager are the bounds for the stored indices, so a look is read against
// the same manager whose lists it will index. Gender and the two hair flags are taken unchecked.
Look Look::read(const Profile& profile, const CharacterManager& m) {
    auto count = [](const auto& v) { return static_cast<int>(v.size()); };
    Look l;
    l.gender = profile.gender();
    l.skinColor = profile.checkedSkinColor(count(m.skinColor));
    l.hairColor = profile.checkedHairColor(count(m.hairColor));
    l.hair = profile.checkedWorn(Profile::hairItem, count(m.hairs));
    l.outfit = profile.checkedWorn(Profile::outfitItem, count(m.outfits));
    l.hat = profile.checkedWorn(Profile::hatItem, count(m.hats));
    l.hatHair = profile.hatHair();
    l.outfitHair = profile.outfitHair();
    return l;
}

}  // namespace game
