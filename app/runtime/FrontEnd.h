#pragma once

#include <ostream>

#include "app/runtime/CommandLine.h"

namespace diver {

// `diver [play] [--scene NAME]`: the game in a window until it is closed. Returns the exit code.
int runWindow(const CommandLine& cl, std::ostream& err);

}  // namespace diver
