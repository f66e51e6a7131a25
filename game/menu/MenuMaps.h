#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

// The map list and the six level lists are generated from the goal table, the goal phrases and
// data/menu/maps.json, so every tile says what its goals check.
struct MenuMap {
    std::string word;
    std::vector<std::string> names;  // six languages
    int minLevel = 0;
    std::string icon, grayIcon;
    std::array<int, 4> tile{255, 255, 255, 255};
};

struct MenuMaps {
    // A tile needs this share of the stars of the tiles before it.
    double starShare = 0.5;
    std::vector<MenuMap> maps;

    static MenuMaps load(const std::string& file);
};

// The star minimum of each tile from the star counts of the map's tiles in order: 0 for the first,
// then the share of the stars before it, rounded down, so they never fall and never ask for more
// stars than the earlier tiles hold.
std::vector<int> starMinimums(const std::vector<int>& tileStars, double share);

}  // namespace game
