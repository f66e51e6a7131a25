#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/menu/MenuMaps.h"

namespace game {

// Every generated list prefab by name ("MapLabel", "GardenLabel" ...), read from dataDir.
std::map<std::string, nlohmann::ordered_json> menuPrefabs(const std::string& dataDir);
// The text of every prefab the menu generator writes, the lists and the reward menu, by name.
std::map<std::string, std::string> menuPrefabTexts(const std::string& dataDir);

}  // namespace game
