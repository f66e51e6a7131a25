#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace diver {

// Every data file checked: scenes and prefabs against the type declarations and their
// references, then the game's own checks (engine::DataChecks).
std::vector<engine::DataProblem> validateData(const std::string& dataDir);

}  // namespace diver
