// What `diver validate` checks of the level scenes beyond their fields: the objects and goal
// that the dive, the goal check and the result screen look up by name.
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/common/DiveRecord.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/LevelRanges.h"
#include "game/levels/LevelScene.h"

namespace game {

namespace {

// Returns bare file names without folder or extension, so "Garden07.json" becomes "Garden07", the
// form in which goal rows name their scenes.
std::vector<std::string> jsonNamesIn(const std::string& dir) {
    std::vector<std::string> out;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(e.path().stem().string());
    return out;
}

// Walks every root to the end, as forEach is given no way to stop early; one match anywhere is
// enough.
bool hasTag(const engine::Scene& scene, const std::string& tag) {
    bool found = false;
    for (auto& r : scene.roots()) r->forEach([&](engine::Object& o) { found |= o.tag() == tag; });
    return found;
}

// Tries the path from the scene first, then below each root in turn, so "Canvas/VictoryMenu" is
// also found when the canvas hangs under another object. The first hit wins.
engine::Object* findAnywhere(const engine::Scene& scene, const std::string& path) {
    if (auto* o = scene.find(path)) return o;
    for (auto& r : scene.roots())
        if (auto* o = r->find(path)) return o;
    return nullptr;
}

// Builds the real scene and asks it for what the game later looks up by name. Only a failed build
// or a missing "VictoryMenu" ends the check early; the other findings are independent, so one run
// can report several of them.
void checkLevelScene(engine::SceneLoader& loader, const GoalRow& row,
                     std::vector<engine::DataProblem>& problems) {
    const std::string file = loader.dataDir() + "/levels/" + row.scene + ".json";
    std::unique_ptr<engine::Scene> scene;
    try {
        scene = loader.buildScene(row.scene);
    } catch (const std::exception&) {
        return;  // its field problems are already reported
    }
    // Captures by reference and is used only inside this function, so file and problems outlive
    // it.
    auto problem = [&](const std::string& path, const std::string& field, const std::string& why) {
        problems.push_back({file, path, field, why});
    };
    engine::Object* vm = findAnywhere(*scene, "Canvas/VictoryMenu");
    if (!vm) {
        problem("Canvas/VictoryMenu", "", "the level has no \"VictoryMenu\" object");
        return;
    }
    auto* menu = vm->getComponent<DiveRecord>();
    if (!menu) problem(vm->path(), "VictoryMenu", "missing component");
    // Guarded by menu, so a missing component gives one problem instead of a second one about its
    // prefix.
    if (menu && menu->levelPrefab != row.levelPrefix())
        problem(vm->path(), "VictoryMenu.levelPrefab",
                "is \"" + menu->levelPrefab + "\", the level's prefix is \"" + row.levelPrefix() +
                    "\"");
    // Searches by scene name, so a goal belonging to another level on the same object does not
    // count.
    if (!LevelGoal::find(*vm, row.scene))
        problem(vm->path(), row.scene + "Vic", "the level's goal component is missing");
    if (!hasTag(*scene, "Audio")) problem("", "tag", "no object is tagged \"Audio\"");
    // The tag is demanded only of levels whose row has crash path slots; other levels may do
    // without it.
    if (!row.crashPathSlots().empty() && !hasTag(*scene, "Collision"))
        problem("", "tag", "a crash star is asked but no object is tagged \"Collision\"");
}

// The level generator writes each level's design stat and board from the board table; a level
// file that says otherwise was edited by hand or not written again after the table changed.
void checkAgainstBoardTable(const std::string& dataDir, const GoalRow& row,
                            const engine::Json& file, const engine::Json& boards,
                            std::vector<engine::DataProblem>& problems) {
    const std::string table = dataDir + "/tables/boards.json";
    // A key of an object, or null: both files may lack any of them.
    const engine::Json none;
    // Returns a reference, either into j or to none, so none has to be declared outside the lambda
    // and outlive every result. Since null is not an object, calls can be chained through missing
    // keys without a test at each step.
    auto at = [&](const engine::Json& j, const char* key) -> const engine::Json& {
        return j.is_object() && j.contains(key) ? j[key] : none;
    };
    // Points into boards, which the caller keeps alive. The loop does not stop at a match, so of
    // two rows for one scene the later one is compared.
    const engine::Json* board = nullptr;
    if (at(boards, "levels").is_array())
        for (const engine::Json& b : boards["levels"])
            if (at(b, "scene") == row.scene) board = &b;
    if (!board) {
        problems.push_back({table, "levels", "scene", "no board row for " + row.scene});
        return;
    }
    const std::string where = dataDir + "/levels/" + row.scene + ".json";
    const engine::Json& level = at(file, "level");
    auto compare = [&](const engine::Json& have, const char* field, const char* key) {
        const engine::Json& want = at(*board, key);
        // Values are compared as doubles, so 10 and 10.0 agree. A value that is missing or not a
        // number on either side is a problem too, even when both sides lack it.
        if (!have.is_number() || !want.is_number() || have.get<double>() != want.get<double>())
            problems.push_back({where, "level", field,
                                "is " + engine::shownJson(have) + ", the board table (" + table +
                                    ") says " + engine::shownJson(want) +
                                    ": run tools/levelgen/levelgen.py"});
    };
    compare(at(level, "statLevel"), "statLevel", "stat");
    const engine::Json& b = at(level, "board");
    compare(at(b, "height"), "board.height", "height");
    compare(at(b, "length"), "board.length", "length");
}

// Every number the level generator writes a level from, in the range a level file allows.
void checkBoardNumbers(const std::string& table, const engine::Json& boards,
                       std::vector<engine::DataProblem>& problems) {
    namespace r = levelRange;
    const engine::Json none;
    auto at = [&](const engine::Json& o, const char* key) -> const engine::Json& {
        return o.is_object() && o.contains(key) ? o[key] : none;
    };
    // The table's general values are checked here; those of each map, the classic pool and each
    // level follow. Each call passes the path of its object, such as "maps.Garden", so that a
    // problem can be located in the table.
    engine::checkNumbers(boards, {{"coneSpacing", r::spacing}, {"ringScale", r::ringScale}}, table,
                         "", problems);
    if (at(boards, "maps").is_object())
        for (const auto& [map, pool] : boards["maps"].items())
            engine::checkNumbers(pool, {{"waterWidth", r::poolSize}, {"waterDepth", r::poolDepth}},
                                 table, "maps." + map, problems);
    engine::checkNumbers(
        at(at(boards, "classic"), "water"),
        {{"center", r::poolCentre}, {"size", r::poolSize}, {"depth", r::poolDepth}}, table,
        "classic.water", problems);
    const engine::Json& levels = at(boards, "levels");
    // The array test is part of the loop condition because an object also has a size, yet cannot
    // be indexed by number.
    for (size_t i = 0; levels.is_array() && i < levels.size(); ++i) {
        const std::string row = "levels[" + std::to_string(i) + "]";
        engine::checkNumbers(levels[i],
                             {{"stat", r::statLevel},
                              {"height", r::boardHeight},
                              {"length", r::boardLength},
                              {"ringScale", r::ringScale}},
                             table, row, problems);
        // Called for every level, also one without lanterns, for which at passes null.
        engine::checkNumbers(at(levels[i], "lanterns"),
                             {{"z", r::place}, {"count", r::lanternCount}, {"spacing", r::spacing}},
                             table, row + ".lanterns", problems);
    }
}

// Every goal row has its level scene and every level file its goal row; the design stat level
// never falls within a map, is 1 in "Garden" and at most 12.
void checkTableAndFiles(engine::SceneLoader& loader, const GoalTable& table,
                        std::vector<engine::DataProblem>& problems) {
    const std::string dir = loader.dataDir() + "/levels/";
    // Stays null when the read throws. The is_object test in the row loop then skips the
    // comparison with the board table, while the checks that need only the goal table and the
    // level files still run.
    engine::Json boards;
    try {
        boards = engine::readJsonFile<engine::Json>(loader.dataDir() + "/tables/boards.json");
        if (!boards.is_object())
            problems.push_back(
                {loader.dataDir() + "/tables/boards.json", "", "", "not a JSON object"});
        checkBoardNumbers(loader.dataDir() + "/tables/boards.json", boards, problems);
    } catch (const engine::DataError& e) {
        problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
    // Last stat seen for each map, so the order of the goal rows matters: each level is compared
    // with the nearest earlier row of its map that had a usable stat. Maps may be interleaved
    // without disturbing each other.
    std::map<std::string, int> lastStat;
    for (const GoalRow& row : table.rows()) {
        if (!loader.hasScene(row.scene)) {
            problems.push_back({LevelGoal::tablePath(), row.scene, "",
                                "the goal row has no level scene " + dir + row.scene + ".json"});
            continue;
        }
        // A level that cannot be read is reported by the scene checks.
        engine::Json file;
        try {
            file = engine::readJsonFile<engine::Json>(dir + row.scene + ".json");
        } catch (const engine::DataError&) {
            continue;
        }
        // Zero stands for a file without a usable stat; skipping it leaves lastStat untouched.
        const int stat = designStatLevel(file);
        if (stat == 0) continue;  // not a level row: its problems are reported elsewhere
        const std::string where = dir + row.scene + ".json";
        if (boards.is_object())
            checkAgainstBoardTable(loader.dataDir(), row, file, boards, problems);
        if (row.map == "Garden" && stat != 1)
            problems.push_back({where, "level", "statLevel",
                                "is " + std::to_string(stat) + ", every Garden level is 1"});
        if (stat > 12)
            problems.push_back({where, "level", "statLevel",
                                "is " + std::to_string(stat) + ", no level needs more than 12"});
        auto last = lastStat.find(row.map);
        // Equal stats pass, only a drop is reported. Stats 3, 5, 4 in one map give one problem,
        // for the 4.
        if (last != lastStat.end() && stat < last->second)
            problems.push_back({where, "level", "statLevel",
                                "is " + std::to_string(stat) +
                                    ", below the map's previous level (" +
                                    std::to_string(last->second) + ")"});
        // Stored even after a drop, so one low level is reported once and not again for each level
        // after it: in 5, 3, 4 only the 3 is named.
        lastStat[row.map] = stat;
    }
    // The reverse direction: files on disk that no goal row names. The loop above cannot see them,
    // as it starts from the rows.
    for (const std::string& name : jsonNamesIn(dir))
        if (!table.find(name))
            problems.push_back(
                {dir + name + ".json", "", "", "the level has no row in the goal table"});
}

// The constant exists for its initializer, which registers the check during static initialization.
// The listed paths are the data the check reads.
const bool tablesChecked = engine::DataChecks::addFileCheck(
    {"tables/goals.json", "tables/boards.json", "levels/"},
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        // Optional because loading may throw; the table is loaded anew here rather than taken from
        // LevelGoal::table(), and the detailed checks run only when that succeeds.
        std::optional<GoalTable> table;
        try {
            table = GoalTable::load(LevelGoal::tablePath());
        } catch (const std::exception& e) {
            problems.push_back({LevelGoal::tablePath(), "", "",
                                std::string("the goal table cannot be used: ") + e.what()});
            return;
        }
        checkTableAndFiles(loader, *table, problems);
    });

// Registered in the same way, but called with one scene name at a time. Scenes without a goal row
// are passed over, so menus and other scenes need no "VictoryMenu".
const bool levelsChecked =
    engine::DataChecks::addSceneCheck([](engine::SceneLoader& loader, const std::string& name,
                                         std::vector<engine::DataProblem>& problems) {
        const GoalTable* table = nullptr;
        try {
            table = &LevelGoal::table();
        } catch (const std::exception&) {
            return;  // reported by the table check
        }
        if (const GoalRow* row = table->find(name)) checkLevelScene(loader, *row, problems);
    });

}  // namespace

}  // namespace game
