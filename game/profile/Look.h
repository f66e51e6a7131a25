#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/Prefs.h"

namespace game {

class CharacterManager;

// The key that marks one item as owned: the item word and its number ("Outfit87").
std::string ownedKey(std::string_view word, int n);
// Any value but 0 counts as owned.
bool isOwned(const engine::Prefs& prefs, std::string_view word, int n);

// The value the first start writes for a key (0 for a key it does not write).
int firstStartValue(std::string_view key);
// A stored index read back: inside [low, low + count) it stands, anything else reads as the
// first-start value of the key.
int checkedIndex(const engine::Prefs& prefs, const std::string& key, int low, int count);

// The saved look with every stored index checked against the look asset.
struct Look {
    int gender = 1;
    int skinColor = 1, hairColor = 1;
    int hair = 0, outfit = 0, hat = 0;
    int hatHair = 0, outfitHair = 0;

    bool isMale() const { return gender == 1; }
    static Look read(const engine::Prefs& prefs, const CharacterManager& manager);
};

}  // namespace game
