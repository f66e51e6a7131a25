#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The level-reward menu with its entries made from data/tables/levelRewards.json: one entry a
// player level, five a row. The rest of data/prefabs/QuestMenu.json is its hand-kept frame, read
// back and kept as it is; only the entry list and the list's height are generated.
nlohmann::ordered_json rewardListPrefab(const std::string& dataDir);

}  // namespace game
