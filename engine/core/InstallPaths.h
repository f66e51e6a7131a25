#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's files are. Installed, the executable is <prefix>/bin/diver, its data
// <prefix>/share/diver and its modules <prefix>/lib/diver. Run from the build tree it was built
// in, it reads the checkout's data and the modules beside it.

// Whether the running executable sits in the build tree's bin folder.
bool runsFromBuildTree();

// The data folders looked for, in order.
std::vector<std::string> dataFolderCandidates();
// The first of them that is a folder.
std::optional<std::string> findDataFolder();
// The data folder found; when there is none, the first place looked, so every read fails
// naming it.
std::string defaultDataFolder();

// The path of one of our modules, for moduleEntry.
std::string modulePath(const std::string& file);

}  // namespace engine
