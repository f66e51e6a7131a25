#include "game/menu/MenuData.h"

#include <fstream>

#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/SceneLoader.h"

namespace game {

std::string currentDataDir() {
    return engine::dataRoot();
}

nlohmann::ordered_json readDataJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw engine::DataError({{file, "", "", "cannot be read"}});
    try {
        return nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
        throw engine::DataError({{file, "", "", std::string("not valid JSON: ") + e.what()}});
    }
}

bool checkOnValidate(std::function<void(const std::string& dataDir)> load) {
    return engine::DataChecks::add(
        [load](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
            try {
                load(loader.dataDir());
            } catch (const engine::DataError& e) {
                problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            }
        });
}

}  // namespace game
