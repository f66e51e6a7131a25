#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The six map words, in map order; a level scene's name starts with its map's word.
inline constexpr std::array<std::string_view, 6> mapWords = {"Garden", "Harbour", "Cliffs",
                                                             "City",   "Western", "Ice"};

// The first map word, in map order, that the scene name contains; empty when none does.
std::string_view mapWordIn(std::string_view sceneName);

// The name of the active scene, and whether it is the tutorial level.
const std::string& activeScene();
bool inTutorial();

}  // namespace game
