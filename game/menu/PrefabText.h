#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The text a generated list prefab is written as: short arrays and objects on one line, the rest
// one entry a line.
std::string prefabText(const nlohmann::ordered_json& prefab);

// The text of a prefab in the hand-kept look: one component or child a line, objects that hold
// components opened up, placed prefabs on one line.
std::string framedPrefabText(const nlohmann::ordered_json& prefab);

}  // namespace game
