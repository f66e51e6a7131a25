#pragma once

#include <ostream>

#include "app/runtime/CommandLine.h"

namespace diver {

// `diver run`: plays a scene headless with scripted input and prints what happened.
// Returns the process exit code; problems go to err.
int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err);

// `diver validate`: every data file; each problem on its own line.
int runValidate(const CommandLine& cl, std::ostream& out, std::ostream& err);

// `diver prefs --prefs PATH`: the store as one JSON object.
int runPrefs(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace diver
