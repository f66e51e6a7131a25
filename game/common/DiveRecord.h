#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// The record through which a dive hands on its outcome, on the level's "VictoryMenu" object: the
// level's key prefix and the dive's outcome. Levels read and add to it without knowing the result
// screen that carries it.
struct DiveRecord {
    // Per scene.
    std::string levelPrefab;

    // The dive's outcome (empty at every scene load).
    engine::Handle<engine::Object> activeFlip;
    int score = 0;
    int entry = 0;
    float rotationCount = 0.0f;
    bool hitCollision = false;
    int coins = 0;
    int level = 0;
};

}  // namespace game
