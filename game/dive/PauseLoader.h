#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// Draws the pause menu's star row once, when it first shows.
class PauseLoader : public engine::Component {
  public:
    // The level key prefix ("Garden7").
    std::string levelPrefName;
    std::string star;
    std::string star2;

    void start() override;

    static void describe(engine::TypeBuilder<PauseLoader>& t);
};

}  // namespace game
