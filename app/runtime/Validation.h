#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace diver {

// Every data file checked: scenes and prefabs against the type declarations and their
// references, then the game's own checks (engine::DataChecks).
std::vector<engine::DataProblem> validateData(const std::string& dataDir);

// One line per problem, except that one problem of many files (a table every level reads) is
// one line naming the first file and how many others.
std::vector<std::string> problemLines(const std::vector<engine::DataProblem>& problems);

}  // namespace diver
