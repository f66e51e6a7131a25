/*
 * Thin wrappers through which menu loaders reach the engine's data folder, JSON reader and load
 * checks; the ordered JSON type keeps the keys in the order the file has them.
 */
#include "game/menu/MenuData.h"

#include <fstream>

#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"

namespace game {

std::string currentDataDir() {
    return engine::dataRoot();
}

nlohmann::ordered_json readDataJson(const std::string& file) {
    return engine::readJsonFile<nlohmann::ordered_json>(file);
}

bool checkOnValidate(const std::string& file,
                     std::function<void(const std::string& dataDir)> load) {
    return engine::DataChecks::addLoadCheck({file}, std::move(load));
}

}  // namespace game
