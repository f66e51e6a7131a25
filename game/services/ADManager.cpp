/*
 * Reads the ads settings from JSON, strictly: each expected field must be present with the right
 * type, and an unexpected one is an error. Problems are gathered and thrown together, so a caller
 * gets either a complete ADManager or an exception. The running game goes through shared(), which
 * caches the result, while the registered load check calls load() directly.
 */
#include "game/services/ADManager.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/common/FolderCache.h"
#include "game/common/Statics.h"

namespace game {

DIVER_STATICS(ADManager);

using Json = nlohmann::ordered_json;

namespace {

// Initialising this constant registers the check. The loaded settings are thrown away; only an
// exception from load() matters.
const bool adManagerRegistered = engine::DataChecks::addLoadCheck(
    {"services/ADManager.json"}, [](const std::string& dir) { ADManager::load(dir, "ADManager"); });

}  // namespace

ADManager ADManager::load(const std::string& dataDir, const std::string& name) {
    const std::string file = dataDir + "/services/" + name + ".json";
    std::vector<engine::DataProblem> problems;
    ADManager m;
    Json j = engine::readJsonFile<Json>(file);
    // Thrown at once, because the lookups by key below need an object.
    if (!j.is_object()) throw engine::DataError({{file, "", "", "not a JSON object"}});
    if (!j.contains("testing") || !j["testing"].is_boolean())
        problems.push_back({file, "", "testing", "expected true or false"});
    else
        m.testing = j["testing"].get<bool>();
    // One table drives both the reading and the search for unknown fields, so a new identifier
    // needs only its member and a row here.
    const std::pair<const char*, std::string ADManager::*> ids[] = {
        {"interstitialID", &ADManager::interstitialID},
        {"rewardedVideoID", &ADManager::rewardedVideoID},
        {"bannerID", &ADManager::bannerID},
        {"testInterstitialID", &ADManager::testInterstitialID},
        {"testRewardedVideoID", &ADManager::testRewardedVideoID},
        {"testBannerID", &ADManager::testBannerID},
    };
    for (auto [key, member] : ids) {
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            problems.push_back(
                {file, "", key,
                 "expected a unit identifier, got " +
                     (j.contains(key) ? engine::shownJson(j[key]) : std::string("nothing"))});
        else
            m.*member = j[key].get<std::string>();
    }
    // A misspelt key such as "bannerId" is reported twice: "bannerID" as missing and "bannerId" as
    // unknown.
    for (auto& [key, value] : j.items()) {
        bool known = std::string(key) == "testing";
        for (auto [id, member] : ids) known = known || key == id;
        if (!known) problems.push_back({file, "", key, "unknown field"});
    }
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return m;
}

const ADManager& ADManager::shared(const std::string& name) {
    const std::string dir = engine::dataRoot();
    // The key holds folder and name, so neither another data folder nor another asset gets the
    // wrong settings.
    return perFolder<ADManager>(dir + "/" + name, [&] { return load(dir, name); });
}

}  // namespace game
