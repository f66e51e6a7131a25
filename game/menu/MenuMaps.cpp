/*
 * Reads the map list from JSON into MenuMaps and works out how many stars each tile asks for. load
 * checks each map as it goes and stops at the first bad value with a DataError; starMinimums is a
 * separate pure function fed with star counts.
 */
#include "game/menu/MenuMaps.h"

#include <cmath>
#include <optional>

#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"
#include "game/menu/Language.h"
#include "game/menu/MenuData.h"

namespace game {

using Json = nlohmann::ordered_json;

MenuMaps MenuMaps::load(const std::string& file) {
    const Json j = readDataJson(file);
    try {
        MenuMaps out;
        out.starShare = j.at("starShare").get<double>();
        for (auto& m : j.at("maps")) {
            MenuMap map;
            map.word = m.at("word").get<std::string>();
            // The lambda reads map.word when called, so word has to be read before any number for
            // the error to name its map.
            map.names = m.at("names").get<std::vector<std::string>>();
            // A map opens at most this many levels in; a tile channel is a byte.
            auto whole = [&](const Json& v, const std::string& field, long long most) {
                const std::optional<long long> n = engine::wholeIn(v, 0, most);
                if (!n)
                    throw engine::DataError({{file, map.word, field,
                                              engine::outOfRange(v, 0, most, "a whole number")}});
                return static_cast<int>(*n);
            };
            map.minLevel = whole(m.at("minLevel"), "minLevel", 1000);
            map.icon = m.at("icon").get<std::string>();
            map.grayIcon = m.at("grayIcon").get<std::string>();
            const Json& tile = m.at("tile");
            // The size is checked before the loop indexes the array.
            if (!tile.is_array() || tile.size() != map.tile.size())
                throw engine::DataError({{file, map.word, "tile", "expected [r, g, b, a]"}});
            for (size_t i = 0; i < map.tile.size(); ++i)
                map.tile[i] = whole(tile[i], "tile[" + std::to_string(i) + "]", 255);
            if (map.names.size() != languageCount)
                throw engine::DataError({{file, map.word, "names", "expected six names"}});
            out.maps.push_back(std::move(map));
        }
        if (!(out.starShare >= 0.0 && out.starShare <= 1.0))
            throw engine::DataError({{file, "", "starShare", "expected a share from 0 to 1"}});
        return out;
    } catch (const engine::DataError&) {
        // Errors that already name their field pass unchanged; other failures, such as a key
        // missing in at(), are wrapped below with the file and message.
        throw;
    } catch (const std::exception& e) {
        throw engine::DataError({{file, "", "", e.what()}});
    }
}

std::vector<int> starMinimums(const std::vector<int>& tileStars, double share) {
    std::vector<int> out;
    int before = 0;
    for (int stars : tileStars) {
        out.push_back(static_cast<int>(std::floor(share * before)));
        before += stars;
    }
    return out;
}

}  // namespace game
