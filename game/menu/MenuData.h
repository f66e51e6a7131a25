#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The data folder of the running game.
std::string currentDataDir();

// A JSON data file; throws engine::DataError naming the file when it cannot be read or parsed.
nlohmann::ordered_json readDataJson(const std::string& file);

// Registers a check for `diver validate` that reports the DataError a loader of `file` (a path in
// the data folder) throws.
bool checkOnValidate(const std::string& file, std::function<void(const std::string& dataDir)> load);

}  // namespace game
