/*
 * Derives the map from a scene's name and answers questions about the active scene.
 */
#include "game/common/MapWords.h"

#include "engine/core/Engine.h"

namespace game {

std::string_view mapWordIn(std::string_view sceneName) {
    // Returns a view of the constant word, not of sceneName, so it outlives the argument.
    for (std::string_view word : mapWords)
        if (sceneName.find(word) != std::string_view::npos) return word;
    return {};
}

const std::string& activeScene() {
    return engine::Engine::current().activeSceneName();
}

bool inTutorial() {
    return activeScene() == "Tutorial";
}

}  // namespace game
