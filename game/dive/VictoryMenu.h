#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The result screen of a level, and the record through which a dive hands on its outcome.
class VictoryMenu : public engine::Component {
public:
    // Per scene.
    std::string levelPrefab;
    std::string star;
    std::string star2;
    engine::Handle<engine::Object> audioOBJ;

    // The dive's outcome (empty at every scene load).
    engine::Handle<engine::Object> activeFlip;
    int score = 0;
    int entry = 0;
    float rotationCount = 0.0f;
    bool hitCollision = false;
    int coins = 0;
    int level = 0;

    static void describe(engine::TypeBuilder<VictoryMenu>& t);

private:
    float pitch = 0.0f;
    bool hasStarted = false;
};

}  // namespace game
