#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace diver {

// Every data file checked: scenes and prefabs against the type declarations and their
// references, then the game's own checks (names the game relies on, tables).
std::vector<engine::DataProblem> validateData(const std::string& dataDir);

// The game adds checks of its own data here.
using DataCheck = std::function<void(const std::string& dataDir, std::vector<engine::DataProblem>&)>;
bool addDataCheck(DataCheck check);

}  // namespace diver
