#pragma once

#include <string>

namespace engine {

// Modules of our own are built beside the executable and loaded when first needed, so a run that
// never needs one maps none of its libraries. A loaded module stays to the end of the process.

// <folder of the running executable>/<file>
std::string besideExecutable(const std::string& file);

// The entry point named `entry` of the module at `path`; null, with why in `error`, when the
// module or its entry is missing.
void* moduleEntry(const std::string& path, const char* entry, std::string& error);

}  // namespace engine
