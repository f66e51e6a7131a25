#pragma once

#include <string>
#include <string_view>

#include "game/common/Profile.h"

namespace game {

class CharacterManager;

// Any value but 0 counts as owned.
bool isOwned(const Profile& profile, std::string_view word, int n);

// The saved look with every stored index checked against the look asset.
struct Look {
    int gender = 1;
    int skinColor = 1, hairColor = 1;
    int hair = 0, outfit = 0, hat = 0;
    int hatHair = 0, outfitHair = 0;

    bool isMale() const { return gender == 1; }
    static Look read(const Profile& profile, const CharacterManager& manager);
};

}  // namespace game
