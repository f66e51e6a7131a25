#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace engine {

class SceneLoader;

// Checks of a game's own data that `validate` runs after every scene and prefab has loaded:
// the names the game relies on, its tables.
class DataChecks {
public:
    using Check = std::function<void(SceneLoader& loader, std::vector<DataProblem>& problems)>;
    static bool add(Check check);
    static void runAll(SceneLoader& loader, std::vector<DataProblem>& problems);
};

}  // namespace engine
