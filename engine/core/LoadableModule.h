#pragma once

#include <string>

namespace engine {

// Modules of our own (their paths: modulePath) are loaded when first needed, so a run that never
// needs one maps none of its libraries. A loaded module stays to the end of the process.

// The entry point named `entry` of the module at `path`; null, with why in `error`, when the
// module or its entry is missing.
void* moduleEntry(const std::string& path, const char* entry, std::string& error);

}  // namespace engine
