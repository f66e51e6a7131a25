// The date endpoint's settings: validate reads them as the gift does.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/DataChecks.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"

namespace game {

namespace {

// The constant exists for its initialiser, which registers the check during static initialisation.
// An unreadable file or a missing url ends the check early, while a wrong scheme is noted and the
// search for unknown fields still runs.
const bool dateEndpointChecked = engine::DataChecks::addFileCheck(
    {"services/dateEndpoint.json"},
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        const std::string file = loader.dataDir() + "/services/dateEndpoint.json";
        nlohmann::json j;
        try {
            j = engine::readJsonFile<nlohmann::json>(file);
        } catch (const engine::DataError& e) {
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            return;
        }
        // The order protects j["url"]: on a non-const json it would insert a missing key, and it
        // throws on an array.
        if (!j.is_object() || !j.contains("url") || !j["url"].is_string()) {
            problems.push_back({file, "", "url", "expected the endpoint address as a text"});
            return;
        }
        // Empty: no endpoint, the offline look.
        const std::string url = j["url"].get<std::string>();
        if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://"))
            problems.push_back(
                {file, "", "url",
                 "expected an http:// or https:// address, got " + engine::shownJson(j["url"])});
        // {"url": "", "timeout": 5} yields one problem, for "timeout".
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "url") problems.push_back({file, "", it.key(), "unknown field"});
    });

}  // namespace

}  // namespace game
