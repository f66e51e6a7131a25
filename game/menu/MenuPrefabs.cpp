/*
 * Generates the menu's list prefabs as JSON from the data tables and checks the prefab files on
 * disk against them. menuPrefabs loads every source, gathers each map's levels and hands them to
 * the builders for the level lists, tile bodies and map list. menuPrefabTexts puts a note on each
 * result, turns it into text and adds the reward menu. A file check registered at static
 * initialisation generates the same texts again and reports each file that differs. Object names
 * and paths written here are also looked up by menu components, so both sides have to change
 * together.
 */
#include "game/menu/MenuPrefabs.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/levels/rules/GoalTable.h"
#include "game/menu/GoalTexts.h"
#include "game/menu/Language.h"
#include "game/menu/MenuData.h"
#include "game/menu/MenuLayout.h"
#include "game/menu/PrefabDrift.h"
#include "game/menu/PrefabParts.h"
#include "game/menu/PrefabText.h"
#include "game/menu/RewardListPrefab.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

using namespace prefab;

// The table's rect called name, moved by (dx, dy) where the list places it.
Json box(const MenuLayout& lay, const char* name, bool top = false, double dx = 0, double dy = 0) {
    // at throws std::out_of_range for a name the table does not hold, so a misspelt name stops the
    // generator.
    const MenuLayout::Rect& r = lay.rects.at(name);
    return rect(r.x + dx, r.y + dy, r.w, r.h, top);
}

// Pads with a zero to at least two characters: 7 gives "07", 12 gives "12" and 123 stays "123".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Returns a reference into texts, so texts must outlive its use. The key should be one that
// readListTexts checks; any other missing key throws without naming the file.
const Json& fixed(const Json& texts, const char* key) {
    return texts.at(key);
}

// The texts of the lists that are no level's; every key the lists use, checked before use.
Json readListTexts(const std::string& file) {
    const Json texts = readDataJson(file);
    // Bad keys are collected and thrown together, so one run shows all of them.
    std::vector<engine::DataProblem> problems;
    if (!texts.is_object())
        throw engine::DataError({{file, "", "", "expected an object of texts"}});
    // A key newly passed to fixed belongs in this list too, or its entry is used with no check of
    // its count and contents.
    for (const char* key : {"tutorial", "playLevel", "goals", "cancel", "maps", "soon"}) {
        // contains is asked first because operator[] on a const JSON object must not be given a
        // missing key.
        const Json* v = texts.contains(key) ? &texts[key] : nullptr;
        // A missing key leaves v null; ok is then false, which keeps the loop below from touching
        // v and ends it at the first bad text.
        bool ok = v && v->is_array() && v->size() == languageCount;
        for (size_t i = 0; ok && i < v->size(); ++i)
            ok = (*v)[i].is_string() && !(*v)[i].get<std::string>().empty();
        if (!ok)
            problems.push_back({file, "", key,
                                "expected six non-empty texts, got " +
                                    (v ? engine::shownJson(*v) : std::string("nothing"))});
    }
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return texts;
}

// What one tile shows, filled from a goal table row or, for the tutorial, by hand in menuPrefabs.
// The field order matters, since both places use brace initialisation.
struct Level {
    std::string scene;
    std::string label;
    // Set for a label that is a word rather than a number; the tile then gets all its translations
    // and its own font size.
    bool labelTranslated = false;
    // The outer index is the language, the inner one the goal texts of that language.
    std::vector<std::vector<std::string>> goals;  // by language
    // Both the number of stars drawn on the tile and its share in the minimums of later tiles.
    int stars = 0;
};

// The body every tile of a map's list shares; a list places it once per level.
Json tileBody(const MenuMap& map, const MenuLayout& lay) {
    // Component type names are made from the map's word, "Garden" giving "GardenStats", so a new
    // word needs component types of matching names.
    Json stats = {
        {"type", map.word + "Stats"}, {"levelSprite", map.icon}, {"levelSprite2", map.grayIcon}};
    // The text stays empty here because tile() fills it through the path "Black/Text"; it also
    // fills "Stars" by path. Renaming or moving either object means changing those paths.
    Json label = object("Text", {box(lay, "tileLabel"), text("", lay.fontSizes.tileLabel)});
    return {
        {"root",
         object(
             "Tile", {box(lay, "tile", true), image(white, "rounded", true), stats},
             {object("Face", {box(lay, "tileFace"), image(Json(map.tile), "", false)}),
              object("Black", {box(lay, "tileLabelBack")},
                     {object("Black", {fullRect(), image(lay.colours.labelBack, "rounded", false)}),
                      label}),
              object("Lock", {box(lay, "tileLock"), image(lay.colours.lock, "lock", false)}),
              object("Stars", {box(lay, "tileStars")}, Json::array(), false)})}};
}

// One star of a tile's row; the tile places it where its count puts it.
Json tileStar(const MenuLayout& lay) {
    return {{"root", object("Star", {box(lay, "tileStar"), image(white, "star2", false)})}};
}

// One placed tile: what differs from the shared body.
Json tile(const MenuMap& map, const Level& level, size_t t, int starMin, const Json& texts,
          const MenuLayout& lay) {
    // Tiles fill the grid row by row, with y falling: with 3 columns, tile 4 is in column 1 of row
    // 1, at firstX + stepX and firstY - stepY. columns must be at least 1, since t is divided by
    // it.
    const MenuLayout::Grid& g = lay.levelTiles;
    const size_t columns = static_cast<size_t>(g.columns);
    const double x = g.firstX + static_cast<double>(t % columns) * g.stepX;
    const double y = g.firstY - static_cast<double>(t / columns) * g.stepY;
    // These names follow the language order of level.goals; a different order would show goals in
    // the wrong language.
    static const char* fields[] = {"starsEnglish", "starsPortuguese", "starsSpanish",
                                   "starsItalian", "starsFrench",     "starsGerman"};
    Json stats = {{"levelName", level.scene}, {"starMin", starMin}};
    for (size_t l = 0; l < languageCount; ++l) stats[fields[l]] = level.goals[l];
    Json label = {{"text", level.label}};
    if (level.labelTranslated) label["fontSize"] = lay.fontSizes.tutorialLabel;
    Json overrides = {
        change(".", "RectTransform", {{"anchoredPosition", {num(x), num(y)}}}),
        change(".", map.word + "Stats", stats),
        {{"path", "."}, {"components", {binding(map.word + "Button", "On" + map.word + "Click")}}},
        change("Black/Text", "Text", label)};
    // Only a translated label needs the six texts; a level number reads the same in each language.
    if (level.labelTranslated)
        overrides.push_back(
            {{"path", "Black/Text"}, {"components", {sixWay(fixed(texts, "tutorial"))}}});
    // The row is centred on 0: three stars stand at -1, 0 and 1 times starSpacing, two at -0.5 and
    // 0.5. Dividing by 2.0 rather than 2 keeps the half step.
    Json stars = Json::array();
    for (int j = 0; j < level.stars; ++j)
        stars.push_back(
            {{"prefab", "TileStar"},
             {"name", "Star" + std::to_string(j)},
             {"overrides",
              {change(".", "RectTransform",
                      {{"anchoredPosition",
                        {num((j - (level.stars - 1) / 2.0) * lay.starSpacing), 0}}})}}});
    // Children are added under the shared body's empty "Stars" object, and a level without stars
    // leaves it as it is.
    if (!stars.empty()) overrides.push_back({{"path", "Stars"}, {"children", stars}});
    // The prefab name has to match the key under which menuPrefabs stores the tile body, as
    // "TileStar" above matches the star's.
    return {{"prefab", map.word + "Tile"}, {"name", level.scene}, {"overrides", overrides}};
}

// The totals share the inner places of icon and text; only the outer place and the icon tell them
// apart. The text starts at "0".
Json total(const char* name, const char* place, const char* icon, const MenuLayout& lay) {
    return object(
        name, {box(lay, place, true)},
        {object("Icon", {box(lay, "totalIcon"), image(white, icon, false)}),
         object("Text", {box(lay, "totalText"), text("0", lay.fontSizes.total, "MiddleLeft")})});
}

// Builds the panel with the goal rows and the Play and Cancel buttons. There are five rows for
// every map, as the panel is built once per list and not per level.
Json playLabel(const MenuMap& map, const Json& texts, const MenuLayout& lay) {
    Json rows = Json::array();
    // Each row is moved down by its index: with a goalRowStep of 40, row 2 lies 80 below row 0.
    for (int j = 0; j < 5; ++j)
        rows.push_back(object(
            "Star" + std::to_string(j), {box(lay, "goalRow", true, 0, -lay.goalRowStep * j)},
            {object("Star", {box(lay, "goalRowStar"), image(white, "star2", false)}),
             object("Text",
                    {box(lay, "goalRowText"), text("", lay.fontSizes.goalRow, "MiddleLeft")})},
            false));
    // Play and Cancel carry the same component, and PlayButtons tells them apart by object name,
    // so the names "Play" and "Cancel" must stay.
    const Json buttons = {
        {"type", "PlayButtons"},           {"audioOBJ", "/Audio"},
        {"loadingOBJ", "/Canvas/Loading"}, {"menuButtons", "/Canvas/MapMenu/BackButton"},
        {"gardenSprite", map.icon},        {"gardenSprite2", map.grayIcon}};
    // Each fixed label starts with the first of its six texts, while sixWay receives the whole
    // array.
    Json play =
        object("Play", {box(lay, "play", true), image(white, "playGreen", true), buttons},
               {object("Text", {box(lay, "playText"),
                                text(fixed(texts, "playLevel")[0], lay.fontSizes.play),
                                sixWay(fixed(texts, "playLevel"))}),
                object("Text (1)", {box(lay, "playGoals"),
                                    text(fixed(texts, "goals")[0], lay.fontSizes.playGoals),
                                    sixWay(fixed(texts, "goals"))}),
                object("Star", {box(lay, "playStar"), image(white, "star", false)},
                       {object("Text", {box(lay, "playStarText"),
                                        text("", lay.fontSizes.playStars, "MiddleLeft")})},
                       false),
                object("Level", {box(lay, "playLevel")},
                       {object("Text", {box(lay, "playLevel"), text("", lay.fontSizes.playLevel)})},
                       false)});
    Json cancel =
        object("Cancel",
               {box(lay, "cancel", true), image(lay.colours.cancelButton, "button", true), buttons},
               {object("Text", {box(lay, "cancelText"),
                                text(fixed(texts, "cancel")[0], lay.fontSizes.cancel,
                                     "MiddleCentre", lay.colours.cancelText),
                                sixWay(fixed(texts, "cancel"))})});
    // This transform is written out instead of using box, with anchors and pivot at the top
    // centre, so x and y are measured from the middle of the parent's top edge.
    const MenuLayout::Rect& at = lay.rects.at("playPanel");
    Json panel = object(
        "PlayLabel",
        {{{"type", "RectTransform"},
          {"anchorMin", {0.5, 1}},
          {"anchorMax", {0.5, 1}},
          {"pivot", {0.5, 1}},
          {"anchoredPosition", {num(at.x), num(at.y)}},
          {"sizeDelta", {num(at.w), num(at.h)}}}},
        {object("Back", {box(lay, "playBack", true), image(lay.colours.panel, "panel", true)}),
         object("Stars", {fullRect()}, rows), play, cancel},
        false);
    return panel;
}

// starMin runs parallel to levels and needs an entry for each of them, since both are read with
// the same index.
Json levelList(const MenuMap& map, const std::vector<Level>& levels,
               const std::vector<int>& starMin, const Json& texts, const MenuLayout& lay) {
    // Garden has no minimum level: its loader gets no minLevel field and its title no "MinLevel"
    // child.
    const bool garden = map.word == "Garden";
    Json loader = {{"type", map.word + "Loader"}};
    if (!garden) loader["minLevel"] = map.minLevel;
    Json tiles = Json::array();
    for (size_t t = 0; t < levels.size(); ++t)
        tiles.push_back(tile(map, levels[t], t, starMin[t], texts, lay));
    const MenuLayout::Grid& g = lay.levelTiles;
    // The last row counts in full even when partly filled: 13 levels in 3 columns make 5 rows, so
    // the height is listPad + 5 * stepY. The cast to double keeps the division from dropping the
    // remainder before ceil.
    const double height =
        g.listPad + std::ceil(static_cast<double>(levels.size()) / g.columns) * g.stepY;
    // The tiles are the only children, in level order. PlayButtons takes child 0 as the first
    // level when Cancel picks the title icon.
    Json content = object("Content",
                          {contentRect(lay.contentWidth, height),
                           {{"type", map.word + "Button"},
                            {"audioOBJ", "/Audio"},
                            {"star", "star"},
                            {"star2", "star2"},
                            {"playGray", "playGray"},
                            {"playGreen", "playGreen"},
                            {"levelPrefName", map.word}}},
                          tiles);
    // The path "Title/LabelIcon/Icon" is where PlayButtons sets the open or gray sprite.
    Json title = object(
        "Title", {fullRect()},
        {object("LabelIcon", {box(lay, "mapIcon", true)},
                {object("Icon", {fullRect(), image(white, map.icon, false)})}),
         object(
             "Subtitle", {box(lay, "subtitle", true)},
             {object("Text", {fullRect(), text(map.names[0], lay.fontSizes.subtitle, "MiddleLeft"),
                              sixWay(map.names)})})});
    if (!garden)
        title["children"].push_back(
            object("MinLevel", {box(lay, "minLevel", true)},
                   {object("Text", {fullRect(), text("", lay.fontSizes.minLevel, "MiddleLeft",
                                                     lay.colours.minLevel)})},
                   false));
    // "ScrollRect/Content" is both the scroll view's content path and a path PlayButtons looks up
    // from this list, and the play panel must stay a direct child of the root for its climb
    // through the parents to end here.
    Json children = {title,
                     total("Stars", "starsTotal", "star", lay),
                     total("Highscore", "highscoreTotal", "trophy", lay),
                     total("Flips", "flipsTotal", "restart", lay),
                     total("Entry", "entryTotal", "check", lay),
                     object("ScrollRect",
                            {box(lay, "levelScroll"),
                             image(lay.colours.scrollShade, "", true),
                             {{"type", "RectMask2D"}},
                             {{"type", "ScrollRect"}, {"content", "ScrollRect/Content"}}},
                            {content}),
                     playLabel(map, texts, lay)};
    Json root = object(map.word + "Label", {fullRect(), loader}, children);
    return {{"root", root}};
}

// Builds the one list of all maps: a single column of tiles in the order of the maps file, then
// two closing objects.
Json mapList(const MenuMaps& maps, const Json& texts, const MenuLayout& lay) {
    const MenuLayout::MapTiles& g = lay.mapTiles;
    Json tiles = Json::array();
    // Names count from 1 while positions count from 0, so "Map (1)" sits at firstY and "Map (2)"
    // one stepY lower.
    for (size_t i = 0; i < maps.maps.size(); ++i) {
        const MenuMap& m = maps.maps[i];
        tiles.push_back(object(
            "Map (" + std::to_string(i + 1) + ")",
            {box(lay, "mapTile", true, 0, g.firstY - g.stepY * static_cast<double>(i)),
             image(white, "rounded", true),
             {{"type", "MapStats"},
              {"minLevel", m.minLevel},
              {"normalLevel", m.icon},
              {"grayLevel", m.grayIcon}},
             binding("MapsButton", "OnMapsClick")},
            {object("Face", {box(lay, "mapFace"), image(Json(m.tile), "", false)}),
             object("Icon", {box(lay, "mapTileIcon")},
                    {object("Icon", {fullRect(), image(white, m.icon, false)})}),
             // Black as an open map's redraw tints it, so the never-redrawn first map matches.
             object("Black", {box(lay, "mapLabelBack")},
                    {object("Black", {fullRect(), image(lay.colours.mapLabel, "rounded", false)}),
                     object("Text", {fullRect(), text(m.names[0], lay.fontSizes.mapName),
                                     sixWay(m.names)})})}));
    }
    // The greying leaves the last two children alone: a closing note and the list's end.
    const double after = g.firstY - g.stepY * static_cast<double>(maps.maps.size());
    // The note takes the place the next map tile would have: after 6 maps that is firstY - 6 *
    // stepY.
    tiles.push_back(
        object("Soon", {box(lay, "soon", true, 0, after)},
               {object("Text", {fullRect(), text(fixed(texts, "soon")[0], lay.fontSizes.soon),
                                sixWay(fixed(texts, "soon"))})}));
    // The end marker sits below the note by the note's height. New map tiles have to be pushed
    // before these two objects.
    tiles.push_back(object("End", {box(lay, "end", true, 0, after - lay.rects.at("soon").h)}));
    // after is negative once the list runs downwards, so its sign is turned: firstY -100, stepY
    // 200 and 6 maps give after -1300 and a height of 1300 + listPad.
    const double height = -after + g.listPad;
    Json content = object("Content",
                          {contentRect(lay.contentWidth, height),
                           {{"type", "MapsButton"},
                            {"audioOBJ", "/Audio"},
                            {"backSprite", "back"},
                            {"closeSprite", "close"}}},
                          tiles);
    Json root = object(
        "MapLabel", {fullRect(), {{"type", "MapLoader"}}},
        {object("Title", {box(lay, "mapTitle")},
                {object("Text", {fullRect(), text(fixed(texts, "maps")[0], lay.fontSizes.mapTitle),
                                 sixWay(fixed(texts, "maps"))})}),
         object("ScrollRect",
                {box(lay, "mapScroll"),
                 image(lay.colours.scrollShade, "", true),
                 {{"type", "RectMask2D"}},
                 {{"type", "ScrollRect"}, {"content", "ScrollRect/Content"}}},
                {content})});
    return {{"root", root}};
}

// What the generator writes each file from, for its note and its drift reports.
std::string sourcesOf(const std::string& prefab) {
    return prefab == "QuestMenu"
               ? "data/tables/levelRewards.json, data/tables/menuLayout.json and "
                 "data/menu/texts.json"
               : "data/tables/goals.json, data/tables/menuLayout.json and data/menu";
}

// The note is part of the generated text, so changing its wording makes the files on disk differ
// until they are rewritten. QuestMenu has its own note because only its reward entries are
// generated.
std::string noteOf(const std::string& prefab) {
    if (prefab == "QuestMenu")
        return "build/bin/menu_prefabs data writes the reward entries from " + sourcesOf(prefab) +
               ": edit those for them; the rest of this file is kept by hand";
    return "build/bin/menu_prefabs data from " + sourcesOf(prefab) + ": edit those, not this file";
}

// The file with the generator's note on top.
Json noted(const std::string& prefab, const Json& body) {
    // ordered_json keeps the order in which keys are added, so the note has to go in before the
    // body is copied.
    Json out = {{"generated", noteOf(prefab)}};
    for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = *it;
    return out;
}

// A file that differs names the first places it differs at, so a hand edit shows its field and
// the value the sources give.
void reportDrift(const std::string& file, const std::string& prefab, const std::string& text,
                 const std::string& held, std::vector<engine::DataProblem>& problems) {
    const std::string rewrite = "build/bin/menu_prefabs data rewrites it";
    // Parsing without exceptions lets a missing or broken file come back as discarded instead of
    // ending the check.
    const Json have = Json::parse(held, nullptr, false);
    const auto places = have.is_discarded() ? std::vector<PrefabDifference>{}
                                            : prefabDifferences(Json::parse(text), have, 5);
    for (const PrefabDifference& d : places)
        problems.push_back(
            {file, d.path, d.field,
             "is " + d.held + ", " + sourcesOf(prefab) + " give " + d.generated + "; " + rewrite});
    // No place can be named when the held text is not JSON, or when the texts differ but the
    // comparison finds no difference in the data, as with spacing alone. The file as a whole is
    // then reported.
    if (places.empty())
        problems.push_back(
            {file, "", "", "differs from what " + sourcesOf(prefab) + " give; " + rewrite});
}

// The variable exists so that its initialiser registers the check before main's work begins. The
// list names the data files the generators draw on.
const bool menuPrefabsChecked = engine::DataChecks::addFileCheck(
    {"menu/maps.json", "menu/goalPhrases.json", "tables/goals.json", "menu/listTexts.json",
     "tables/levelRewards.json", "menu/texts.json", "tables/menuLayout.json"},
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        try {
            // Everything is generated before the first comparison, so a bad source gives its own
            // problems and no drift reports.
            for (auto& [name, text] : menuPrefabTexts(loader.dataDir())) {
                const std::string file = loader.dataDir() + "/prefabs/" + name + ".json";
                std::ifstream in(file);
                std::stringstream held;
                held << in.rdbuf();
                // A file that cannot be opened leaves the stream failed and counts as differing.
                // The comparison is of the exact text, so formatting matters too.
                if (!in || held.str() != text) reportDrift(file, name, text, held.str(), problems);
            }
        } catch (const engine::DataError& e) {
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        } catch (const GoalTableError& e) {
            // The goal table has its own error type, so its problems are copied field by field
            // into the common form.
            for (auto& p : e.problems()) problems.push_back({p.file, p.row, p.field, p.reason});
        }
    });

}  // namespace

std::map<std::string, Json> menuPrefabs(const std::string& dataDir) {
    const MenuMaps maps = MenuMaps::load(dataDir + "/menu/maps.json");
    const GoalPhrases phrases = GoalPhrases::load(dataDir + "/menu/goalPhrases.json");
    const GoalTable table = GoalTable::load(dataDir + "/tables/goals.json");
    const Json texts = readListTexts(dataDir + "/menu/listTexts.json");
    const MenuLayout lay = MenuLayout::load(dataDir + "/tables/menuLayout.json");
    std::map<std::string, Json> out;
    out["MapLabel"] = mapList(maps, texts, lay);
    out["TileStar"] = tileStar(lay);
    for (const MenuMap& map : maps.maps) {
        std::vector<Level> levels;
        // The tutorial is not taken from the table's rows. It goes first in Garden, so its minimum
        // is 0 and its one star counts towards later tiles: with share 0.5 and a second tile of 3
        // stars, the third asks for floor(0.5 * 4) = 2.
        if (map.word == "Garden") {
            Level tutorial{"Tutorial", fixed(texts, "tutorial")[0], true, {}, 1};
            for (size_t l = 0; l < languageCount; ++l)
                tutorial.goals.push_back({phrases.tutorial[l]});
            levels.push_back(std::move(tutorial));
        }
        // Rows keep the table's order, which decides both the place of a tile and the stars it
        // asks for.
        for (const GoalRow& row : table.rows()) {
            if (row.map != map.word) continue;
            Level level{row.scene, twoDigits(row.level), false, {}, row.starCount()};
            for (size_t l = 0; l < languageCount; ++l)
                level.goals.push_back(goalTexts(row, l, phrases));
            levels.push_back(std::move(level));
        }
        // The minimums depend on the tiles before, so the counts are gathered once the list is
        // complete and in its final order.
        std::vector<int> stars;
        for (auto& l : levels) stars.push_back(l.stars);
        out[map.word + "Label"] =
            levelList(map, levels, starMinimums(stars, maps.starShare), texts, lay);
        out[map.word + "Tile"] = tileBody(map, lay);
    }
    return out;
}

std::map<std::string, std::string> menuPrefabTexts(const std::string& dataDir) {
    std::map<std::string, std::string> out;
    for (auto& [name, prefab] : menuPrefabs(dataDir)) out[name] = prefabText(noted(name, prefab));
    // The reward menu does not come from menuPrefabs; adding it here brings it under the same
    // drift check as the lists.
    out["QuestMenu"] = framedPrefabText(noted("QuestMenu", rewardListPrefab(dataDir)));
    return out;
}

}  // namespace game
