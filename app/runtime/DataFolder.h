#pragma once

#include <ostream>

#include "app/runtime/CommandLine.h"

namespace diver {

// Whether the data folder of the command is there: --data's, else the installed or build tree's.
// When not, `err` names every place looked.
bool dataFolderFound(const CommandLine& cl, std::ostream& err);

}  // namespace diver
