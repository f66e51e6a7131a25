#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace starsearch {

// The witnesses table, data/tables/witnesses.json: one witness a star, in the goal table's order.

// The witnesses a table file holds; none when the file is missing or not such a table.
std::vector<nlohmann::json> readWitnesses(const std::string& file);

// Writes the table: the witnesses of the levels searched this time, and the file's own for the
// levels that were not, all in the order of sceneOrder.
void writeWitnesses(const std::string& file, const std::vector<nlohmann::json>& found,
                    const std::set<std::string>& searched,
                    const std::vector<std::string>& sceneOrder);

}  // namespace starsearch
