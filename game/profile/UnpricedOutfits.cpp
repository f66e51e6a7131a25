/*
 * Loads the list of outfit positions without a price and answers whether a position is on it.
 * Lookups go through a cache keyed by data folder, so a changed folder gets its own list.
 */
#include "game/profile/UnpricedOutfits.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/RenderData.h"
#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"

namespace game {

std::vector<int> readUnpricedOutfits(const std::string& dataDir) {
    const std::string file = dataDir + "/profile/UnpricedOutfits.json";
    const auto j = engine::readJsonFile<nlohmann::json>(file);
    if (!j.is_object() || !j.contains("outfits") || !j["outfits"].is_array())
        throw engine::DataError({{file, "", "outfits", "expected an array of outfit positions"}});
    std::vector<int> out;
    for (auto& v : j["outfits"]) {
        // The type is tested first, so get<int>() only sees integers: 0 passes, while -1, 2.5 or
        // "3" throws.
        if (!v.is_number_integer() || v.get<int>() < 0)
            throw engine::DataError(
                {{file, "", "outfits", "expected positions from 0, got " + engine::shownJson(v)}});
        out.push_back(v.get<int>());
    }
    return out;
}

const std::vector<int>& unpricedOutfits() {
    // Map nodes do not move on insertion, so references handed out earlier stay valid. If reading
    // throws, nothing is cached and the next call reads again.
    static std::map<std::string, std::vector<int>> byDir;
    const std::string dir = engine::renderDataDir();
    auto it = byDir.find(dir);
    if (it == byDir.end()) it = byDir.emplace(dir, readUnpricedOutfits(dir)).first;
    return it->second;
}

bool isUnpricedOutfit(int position) {
    const auto& all = unpricedOutfits();
    return std::find(all.begin(), all.end(), position) != all.end();
}

}  // namespace game
