/*
 * Turns prefs into ownership answers and a look whose indices fit the CharacterManager lists, so
 * callers can subscript with them directly.
 */
#include "game/profile/Look.h"

#include "game/dive/SceneSwitch.h"
#include "game/profile/CharacterManager.h"

namespace game {

std::string ownedKey(std::string_view word, int n) {
    return std::string(word) + std::to_string(n);
}

bool isOwned(const engine::Prefs& prefs, std::string_view word, int n) {
    return prefs.getInt(ownedKey(word, n)) != 0;
}

int firstStartValue(std::string_view key) {
    for (const FirstStartValue& v : SceneSwitch::firstStartDefaults())
        if (key == v.key) return v.value;
    return 0;
}

// With low 1 and count 5, the values 1 to 5 stand, while 0 and 6 fall back. The fallback itself is
// not checked against the range, so first-start values must be valid indices.
int checkedIndex(const engine::Prefs& prefs, const std::string& key, int low, int count) {
    const int v = prefs.getInt(key);
    return v >= low && v < low + count ? v : firstStartValue(key);
}

Look Look::read(const engine::Prefs& prefs, const CharacterManager& m) {
    auto count = [](const auto& v) { return static_cast<int>(v.size()); };
    Look l;
    l.gender = prefs.getInt("Gender");
    // Colours are stored counting from 1, meshes from 0, hence the different low bounds.
    l.skinColor = checkedIndex(prefs, "SkinColor", 1, count(m.skinColor));
    l.hairColor = checkedIndex(prefs, "HairColor", 1, count(m.hairColor));
    l.hair = checkedIndex(prefs, "Hair", 0, count(m.hairs));
    l.outfit = checkedIndex(prefs, "Outfit", 0, count(m.outfits));
    l.hat = checkedIndex(prefs, "Hat", 0, count(m.hats));
    l.hatHair = prefs.getInt("HatHair");
    l.outfitHair = prefs.getInt("OutfitHair");
    return l;
}

}  // namespace game
