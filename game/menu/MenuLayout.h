#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Where the menu generators place and size every object of the lists, the grids of their tiles
// and reward entries, and the colours and font sizes they write, from data/tables/menuLayout.json.
struct MenuLayout {
    struct Grid {
        int columns = 1;
        double firstX = 0, stepX = 0, firstY = 0, stepY = 0, listPad = 0;
    };
    Grid levelTiles, rewardEntries;
    double starSpacing = 0, goalRowStep = 0, contentWidth = 0;
    struct MapTiles {
        double firstY = 0, stepY = 0, listPad = 0;
    } mapTiles;
    // A place (x, y) and size (w, h) by the name the generators ask for.
    struct Rect {
        double x = 0, y = 0, w = 0, h = 0;
    };
    std::map<std::string, Rect> rects;
    struct Colours {
        nlohmann::ordered_json labelBack, mapLabel, lock, panel, cancelButton, cancelText, minLevel,
            scrollShade;
    } colours;
    struct FontSizes {
        int tileLabel = 0, tutorialLabel = 0, total = 0, goalRow = 0, play = 0, playGoals = 0,
            playStars = 0, playLevel = 0, cancel = 0, subtitle = 0, minLevel = 0, mapTitle = 0,
            mapName = 0, soon = 0;
    } fontSizes;

    // Throws engine::DataError naming the file, the field path and the value of each bad field;
    // a field the table does not know is refused too.
    static MenuLayout load(const std::string& file);
};

}  // namespace game
