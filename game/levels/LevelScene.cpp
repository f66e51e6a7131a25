/*
 * Expands one compact level row into the objects a scene is built from: an instance of the "Level"
 * prefab with a list of patches, a "Scenery" object, and one object per obstacle. The row's
 * numbers are first checked and gathered in a struct of defaults; helpers then append patches to
 * one shared array, so the order of the calls is the order of the patches. Colours and scenery
 * come from a look table cached by path, stars and menus from the goal table. Faults are added to
 * the caller's problem list and the expansion mostly carries on, so one run can report several.
 */
#include "game/levels/LevelScene.h"

#include <fstream>
#include <map>

#include "engine/scene/DataChecks.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/LevelRanges.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

constexpr float slotSpacing = 170.0f;
// The first goal row sits at 160 and each further one 80 lower: 160, 80, 0 for three goals.
constexpr float goalRowTop = 160.0f, goalRowStep = 80.0f;

// The numbers start at usable defaults and are overwritten only after a range check, so a missing
// or rejected number leaves its default and the geometry below can still be computed.
struct Row {
    std::string look;
    // The height is that of the plank's upper face, where the diver is placed; the length runs
    // along z.
    float height = 3.0f, length = 4.8f;
    // Centre of the water in x and z, width along x, length along z, depth downwards from y = 0.
    // The defaults give a pool from x -4 to 4 and z -3 to 15.
    float cx = 0.0f, cz = 6.0f, width = 8.0f, poolLength = 18.0f, depth = 3.0f;
};

Json vec(float x, float y, float z) {
    return Json::array({x, y, z});
}

// A patch of the object itself. The double braces rely on nlohmann turning a list of pairs that
// start with a string into an object; a list of numbers stays an array.
Json set(const std::string& path, Json fields) {
    return {{"path", path}, {"set", std::move(fields)}};
}
// As above, but the fields belong to the named component of the object at the path.
Json setComponent(const std::string& path, const std::string& type, Json fields) {
    return {{"path", path}, {"component", type}, {"set", std::move(fields)}};
}
Json colour(const std::string& path, const Json& rgba) {
    return setComponent(path, "MeshRenderer", {{"material", {{"color", rgba}}}});
}
// A box of the prefab's: its place, its size (scale for a mesh, size for a collider).
Json boxAt(const std::string& path, float x, float y, float z, float sx, float sy, float sz,
           bool collider) {
    Json j = set(path, {{"position", vec(x, y, z)}});
    // A mesh is stretched by its object's scale, while a collider gets its extent through
    // colliderSize, so no scale is written for one.
    if (!collider) j["set"]["scale"] = vec(sx, sy, sz);
    return j;
}
Json colliderSize(const std::string& path, float sx, float sy, float sz) {
    return setComponent(path, "BoxCollider", {{"size", vec(sx, sy, sz)}});
}

// Built anew on each call, because the data root is part of the key under which the table is
// cached.
std::string looksPath() {
    return engine::dataRoot() + "/tables/looks.json";
}

// The looks of the six maps, read once per data folder; a table with problems is not used.
struct LookTable {
    // Still null when reading failed, and possibly filled with rejected values when problems were
    // found, so test the problem list before using it.
    Json json;
    std::vector<engine::DataProblem> problems;
};

// Each look's colours and the places, sizes and colours of its scenery pieces.
void checkLookNumbers(const Json& looks, const std::string& file,
                      std::vector<engine::DataProblem>& problems) {
    namespace r = levelRange;
    for (const auto& [name, look] : looks.items()) {
        if (!look.is_object()) continue;
        for (const auto& [key, value] : look.items()) {
            // Names the spot in messages: the third piece of the "High" set of "Garden" becomes
            // "Garden.High[2]".
            const std::string at = name + "." + key;
            if (!value.is_array()) continue;
            // An array that does not start with an object is taken as a colour and checked as a
            // whole; one that does is a list of scenery pieces, checked one by one. The empty test
            // must come first, since value[0] would not exist.
            if (value.empty() || !value[0].is_object()) {
                engine::checkNumbers(look, {{key.c_str(), r::colorByte}}, file, name, problems);
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i)
                engine::checkNumbers(value[i],
                                     {{"position", r::place},
                                      {"rotation", r::turn},
                                      {"scale", r::size},
                                      {"color", r::colorByte}},
                                     file, at + "[" + std::to_string(i) + "]", problems);
        }
    }
}

// Parses the file on every call and turns a DataError into entries of the problem list, so callers
// get a table back in that case too.
LookTable readLooks(const std::string& file) {
    LookTable t;
    try {
        t.json = engine::readJsonFile<Json>(file);
        // The tests run left to right for a reason: on a non-const value, indexing a missing
        // "looks" would insert it.
        if (!t.json.is_object() || !t.json.contains("looks") || !t.json["looks"].is_object())
            t.problems.push_back({file, "", "", "expected an object \"looks\" of the maps' looks"});
        else
            checkLookNumbers(t.json["looks"], file, t.problems);
    } catch (const engine::DataError& e) {
        t.problems = e.problems();
    }
    return t;
}

// The returned reference stays good when other paths are added later, because std::map does not
// move its entries. A file already read is not read again, even if it changes on disk.
const LookTable& looks() {
    static std::map<std::string, LookTable> byPath;
    const std::string file = looksPath();
    if (auto it = byPath.find(file); it != byPath.end()) return it->second;
    return byPath[file] = readLooks(file);
}

// Reported once, against the table, rather than by every level that uses it.
const bool looksChecked = engine::DataChecks::addFileCheck(
    {"tables/looks.json"}, [](engine::SceneLoader&, std::vector<engine::DataProblem>& problems) {
        // Reads the file itself instead of going through the cache, so the check reports what is
        // in the file now.
        const LookTable t = readLooks(looksPath());
        problems.insert(problems.end(), t.problems.begin(), t.problems.end());
    });

// Star slots of the result and pause screens and goal rows of the pause screen, from the table.
void addStarSlots(Json& overrides, int count) {
    // The three lists grow together: each goal adds one slot to the result screen, one to the
    // pause screen and one text row. With a count of zero they stay empty but are still patched
    // in.
    Json result = Json::array(), pause = Json::array(), goals = Json::array();
    for (int i = 0; i < count; ++i) {
        // Centres the slots around x = 0. Three stars land at -170, 0 and 170, two at -85 and 85;
        // the halving is done in float so that even counts are centred too.
        const float x =
            (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * slotSpacing;
        auto slot = [&](bool hidden) {
            Json s = {{"prefab", "StarSlot"},
                      {"name", "Star" + std::to_string(i)},
                      {"overrides", Json::array({setComponent(".", "RectTransform",
                                                              {{"anchoredPosition", {x, 0}}})})}};
            // Slots of the result screen start inactive, those of the pause screen carry no
            // "active" field.
            if (hidden) s["active"] = false;
            return s;
        };
        result.push_back(slot(true));
        pause.push_back(slot(false));
        goals.push_back(
            {{"prefab", "GoalText"},
             {"name", "Goal" + std::to_string(i)},
             {"overrides", Json::array({setComponent(
                               ".", "RectTransform",
                               {{"anchoredPosition",
                                 {0, goalRowTop - goalRowStep * static_cast<float>(i)}}})})}});
    }
    overrides.push_back({{"path", "Canvas/VictoryMenu/Label/Stars"}, {"children", result}});
    overrides.push_back({{"path", "Canvas/PauseMenu/Label/Stars"}, {"children", pause}});
    overrides.push_back({{"path", "Canvas/PauseMenu/Label/Goals"}, {"children", goals}});
}

// Lays out everything that depends on the board's height and length. The diver stays at x = z = 0,
// so a longer board grows backwards, towards negative z.
void addBoard(Json& o, const Row& r) {
    // The tip is 0.3 in front of the diver. With the default length of 4.8 the plank's centre is
    // at z = -2.1 and the stand's at -4.0, half a unit in from the rear end at -4.5.
    const float tipZ = 0.3f, plankZ = tipZ - r.length / 2.0f, standZ = tipZ - r.length + 0.5f;
    // At height 3 the stand is 2.8 high and centred at 1.4, so it starts at y = 0.
    const float standH = r.height - 0.2f;
    o.push_back(boxAt("Board/Plank", 0, r.height - 0.05f, plankZ, 0.7f, 0.1f, r.length, false));
    // The colliders repeat the place and size of the visible plank and stand; change both
    // together, or the diver will stand on something other than what is drawn.
    o.push_back(set("Board/StartCollider", {{"position", vec(0, r.height - 0.05f, plankZ)}}));
    o.push_back(colliderSize("Board/StartCollider", 0.7f, 0.1f, r.length));
    o.push_back(boxAt("Board/Stand", 0, standH / 2.0f, standZ, 0.9f, standH, 0.9f, false));
    o.push_back(set("Colliders/Stand", {{"position", vec(0, standH / 2.0f, standZ)}}));
    o.push_back(colliderSize("Colliders/Stand", 0.9f, standH, 0.9f));
    // The plank is 0.1 thick and centred 0.05 below the height, so its upper face is exactly at
    // the diver's position.
    o.push_back(set("Diver", {{"position", vec(0, r.height, 0)}}));
    // The camera rises with the board. A position from the row's "camera" is appended later as a
    // further patch of the same object.
    o.push_back(set("Main Camera", {{"position", vec(-9, r.height + 1.5f, 1.2f)}}));
}

// The water, its walls and floor, and the ground around it on every side.
void addWater(Json& o, const Row& r) {
    const float hw = r.width / 2.0f, hl = r.poolLength / 2.0f, d = r.depth;
    // These share one origin at the water's centre with y = 0, which is why the collider centres
    // below are relative and leave out cx and cz.
    for (const char* p : {"PoolArea/Pool", "PoolArea/PoolCollision", "PoolArea/PoolSound"})
        o.push_back(set(p, {{"position", vec(r.cx, 0, r.cz)}}));
    // Centred at half the depth, the box reaches from y = 0 down to -depth.
    o.push_back(
        setComponent("PoolArea/Pool", "BoxCollider",
                     {{"center", vec(0, -d / 2, 0)}, {"size", vec(r.width, d, r.poolLength)}}));
    o.push_back(setComponent("PoolArea/Pool", "Water", {{"size", {r.width, r.poolLength}}}));
    // The same box set 0.1 lower: at depth 3 it spans y -0.1 to -3.1.
    o.push_back(setComponent(
        "PoolArea/PoolCollision", "BoxCollider",
        {{"center", vec(0, -d / 2 - 0.1f, 0)}, {"size", vec(r.width, d, r.poolLength)}}));
    // Chosen so that the walls end at y = 0.3 for any depth and reach down to 0.1 below the
    // bottom. At depth 3 the centre is -1.4 and the height 3.4, so they span -3.1 to 0.3.
    const float wallY = (0.2f - d) / 2.0f, wallH = d + 0.4f;
    // One axis-aligned box: the last part of its object path, its centre and its full size, not
    // half of it.
    struct Part {
        const char* name;
        float x, y, z, sx, sy, sz;
    };
    // How far the ground reaches beyond the walls. The drawn deck uses the same value as the solid
    // ground, so the two cover the same area.
    const float far = 100.0f, deck = far;
    // Outer faces of the walls, which are 0.2 thick. With the default pool they are at x -4.2 and
    // 4.2, and at z -3.2 and 15.2 below.
    const float left = r.cx - hw - 0.2f, right = r.cx + hw + 0.2f;
    const float nearZ = r.cz - hl - 0.2f, farZ = r.cz + hl + 0.2f;
    // The left and right decks run past the pool at both ends and so cover the corners; the near
    // and far ones are only as wide as the pool with its walls, so they fill the gap between
    // without overlapping.
    const Part visuals[] = {
        {"Floor", r.cx, -d - 0.05f, r.cz, r.width, 0.1f, r.poolLength},
        {"WallLeft", r.cx - hw - 0.1f, wallY, r.cz, 0.2f, wallH, r.poolLength + 0.4f},
        {"WallRight", r.cx + hw + 0.1f, wallY, r.cz, 0.2f, wallH, r.poolLength + 0.4f},
        {"WallNear", r.cx, wallY, r.cz - hl - 0.1f, r.width + 0.4f, wallH, 0.2f},
        {"WallFar", r.cx, wallY, r.cz + hl + 0.1f, r.width + 0.4f, wallH, 0.2f},
        {"DeckLeft", left - deck / 2, -0.1f, r.cz, deck, 0.4f, r.poolLength + 2 * deck},
        {"DeckRight", right + deck / 2, -0.1f, r.cz, deck, 0.4f, r.poolLength + 2 * deck},
        {"DeckNear", r.cx, -0.1f, nearZ - deck / 2, r.width + 0.4f, 0.4f, deck},
        {"DeckFar", r.cx, -0.1f, farZ + deck / 2, r.width + 0.4f, 0.4f, deck},
    };
    for (const Part& p : visuals)
        o.push_back(
            boxAt(std::string("PoolArea/") + p.name, p.x, p.y, p.z, p.sx, p.sy, p.sz, false));
    const float span = r.poolLength + 2 * far;
    // The walls repeat the rows of the drawn ones and must be kept in step with them. The floor
    // has the same upper face at -depth but is 0.3 thick and reaches out under the walls.
    const Part solids[] = {
        {"GroundLeft", left - far / 2, -0.1f, r.cz, far, 0.4f, span},
        {"GroundRight", right + far / 2, -0.1f, r.cz, far, 0.4f, span},
        {"GroundNear", r.cx, -0.1f, nearZ - far / 2, r.width + 0.4f, 0.4f, far},
        {"GroundFar", r.cx, -0.1f, farZ + far / 2, r.width + 0.4f, 0.4f, far},
        {"WallLeft", r.cx - hw - 0.1f, wallY, r.cz, 0.2f, wallH, r.poolLength + 0.4f},
        {"WallRight", r.cx + hw + 0.1f, wallY, r.cz, 0.2f, wallH, r.poolLength + 0.4f},
        {"WallNear", r.cx, wallY, r.cz - hl - 0.1f, r.width + 0.4f, wallH, 0.2f},
        {"WallFar", r.cx, wallY, r.cz + hl + 0.1f, r.width + 0.4f, wallH, 0.2f},
        {"Floor", r.cx, -d - 0.15f, r.cz, r.width + 0.4f, 0.3f, r.poolLength + 0.4f},
    };
    for (const Part& p : solids) {
        const std::string path = std::string("Colliders/") + p.name;
        o.push_back(set(path, {{"position", vec(p.x, p.y, p.z)}}));
        o.push_back(colliderSize(path, p.sx, p.sy, p.sz));
    }
}

// A colour the look does not give produces no patch.
void addLookColours(Json& o, const Json& look) {
    auto paint = [&](const char* key, std::initializer_list<const char*> paths) {
        // Must come before the lookup: indexing a const object with a missing key is undefined in
        // nlohmann.
        if (!look.contains(key)) return;
        for (const char* p : paths) o.push_back(colour(p, look[key]));
    };
    paint("deck",
          {"PoolArea/DeckLeft", "PoolArea/DeckRight", "PoolArea/DeckNear", "PoolArea/DeckFar"});
    // The pool's floor takes the wall colour as well.
    paint("wall", {"PoolArea/WallLeft", "PoolArea/WallRight", "PoolArea/WallNear",
                   "PoolArea/WallFar", "PoolArea/Floor"});
    paint("board", {"Board/Plank"});
    paint("stand", {"Board/Stand"});
    // Water, fog and sky colours sit in fields of other components than MeshRenderer, so the paint
    // helper does not fit them.
    if (look.contains("water"))
        o.push_back(
            setComponent("PoolArea/Pool", "Water", {{"material", {{"color", look["water"]}}}}));
    if (look.contains("fog"))
        o.push_back(setComponent("Environment", "RenderSettings", {{"fogColor", look["fog"]}}));
    if (look.contains("sky"))
        o.push_back(setComponent("Main Camera", "Camera", {{"backgroundColor", look["sky"]}}));
}

// The map's scenery, drawn only: a "High" and a "Low" set.
Json scenery(const Json& look) {
    Json set = {{"name", "Scenery"}, {"children", Json::array()}};
    // The component is named only when its type is registered, so the result does not refer to a
    // type this program does not know.
    if (engine::TypeRegistry::instance().find("GraphicsSet"))
        set["components"] = Json::array({{{"type", "GraphicsSet"}}});
    // Both groups are created even when the look has no pieces for them, or when an empty look is
    // passed in because the real one could not be used.
    for (const char* grade : {"High", "Low"}) {
        Json g = {{"name", grade}, {"children", Json::array()}};
        const Json* items = look.contains(grade) ? &look[grade] : nullptr;
        if (items)
            for (const Json& item : *items) {
                // Only what differs from a white, opaque unit box at the origin has to be given
                // for a piece.
                Json piece = {{"name", item.value("name", "Piece")},
                              {"position", item.value("position", Json::array({0, 0, 0}))},
                              {"scale", item.value("scale", Json::array({1, 1, 1}))}};
                if (item.contains("rotation")) piece["rotation"] = item["rotation"];
                piece["components"] = Json::array(
                    {{{"type", "MeshRenderer"},
                      {"mesh", item.value("mesh", "box")},
                      {"material",
                       {{"color", item.value("color", Json::array({255, 255, 255, 255}))}}}}});
                g["children"].push_back(piece);
            }
        set["children"].push_back(g);
    }
    return set;
}

}  // namespace

// Also 0 when "statLevel" is missing or is not written as an integer, such as 3.0 or "3". The
// range is not tested here.
int designStatLevel(const Json& file) {
    if (!file.is_object() || !file.contains("level")) return 0;
    const Json& row = file["level"];
    return row.is_object() && row.contains("statLevel") && row["statLevel"].is_number_integer()
               ? row["statLevel"].get<int>()
               : 0;
}

// The file must contain "level", since it is indexed without a test. The result has an "objects"
// array even when problems were found, so look at the problem list to tell whether the row was
// fully honoured.
Json expandLevelRow(const std::string& scene, const Json& file, const std::string& path,
                    std::vector<engine::DataProblem>& problems) {
    auto problem = [&](const std::string& field, const std::string& why) {
        problems.push_back({path, "level", field, why});
    };
    Json out = {{"objects", Json::array()}};
    const Json& j = file["level"];
    if (!j.is_object()) {
        problem("", "expected an object");
        return out;
    }
    // Keys outside this list are reported, so a misspelt "watr" does not quietly leave the pool at
    // its defaults. A new field of the row has to be added here too.
    static const char* known[] = {"look", "statLevel", "board", "water", "obstacles", "camera"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known),
                         [&](const char* k) { return it.key() == k; }) == std::end(known))
            problem(it.key(), "unknown field");

    Row r;
    // An absent key is fine and keeps the default; a value out of range is reported and keeps it
    // too.
    auto number = [&](const Json& in, const char* key, engine::NumberRange range, float& v,
                      const std::string& field) {
        if (!in.contains(key)) return;
        if (auto why = engine::rangeProblem(in[key], range)) return problem(field, *why);
        v = in[key].get<float>();
    };
    // Takes both numbers or neither: for "size": [8, "x"] it reports water.size[1] and leaves
    // width and length both unchanged.
    auto pair = [&](const Json& in, const char* key, engine::NumberRange range, float& a, float& b,
                    const std::string& field) {
        if (!in.contains(key)) return;
        const Json& v = in[key];
        if (!v.is_array() || v.size() != 2)
            return problem(field, "expected two numbers, got " + engine::shownJson(v));
        for (size_t i = 0; i < 2; ++i)
            if (auto why = engine::rangeProblem(v[i], range))
                return problem(field + "[" + std::to_string(i) + "]", *why);
        a = v[0].get<float>();
        b = v[1].get<float>();
    };
    r.look = j.value("look", std::string());
    const LookTable& lookTable = looks();
    // Stays null when the table or the name is no good; the level then gets no colour patches and
    // empty scenery.
    const Json* look = nullptr;
    if (!lookTable.problems.empty())
        problem("look", "tables/looks.json cannot be used");
    else if (lookTable.json["looks"].contains(r.look))
        look = &lookTable.json["looks"][r.look];
    else
        problem("look", "\"" + r.look + "\" is not a look of tables/looks.json");
    // Only checked here and not copied to the output; designStatLevel reads it from the row.
    if (auto why = engine::rangeProblem(j.value("statLevel", Json()), levelRange::statLevel))
        problem("statLevel", *why);
    if (j.contains("board")) {
        number(j["board"], "height", levelRange::boardHeight, r.height, "board.height");
        number(j["board"], "length", levelRange::boardLength, r.length, "board.length");
    }
    if (j.contains("water")) {
        // The second number of each pair is along z, not y: [0, 6] puts the centre at x = 0, z =
        // 6.
        pair(j["water"], "center", levelRange::poolCentre, r.cx, r.cz, "water.center");
        pair(j["water"], "size", levelRange::poolSize, r.width, r.poolLength, "water.size");
        number(j["water"], "depth", levelRange::poolDepth, r.depth, "water.depth");
    }
    // Where obstacles and the camera stand; the scene loader reads them as transforms.
    auto placed = [&](const Json& o, const std::string& at) {
        // Only reports; the values themselves are copied further down. Problems are filed under
        // names such as "level.obstacles[2]".
        engine::checkNumbers(o,
                             {{"position", levelRange::place},
                              {"rotation", levelRange::turn},
                              {"scale", levelRange::size}},
                             path, "level" + (at.empty() ? "" : "." + at), problems);
    };
    if (j.contains("camera")) placed(j["camera"], "camera");

    // Without a goal row the menus, star slots and goal rows are left unpatched, while board,
    // water and obstacles are still expanded.
    const GoalRow* goals = nullptr;
    try {
        goals = LevelGoal::table().find(scene);
        if (!goals) problem("", "the goal table has no row for \"" + scene + "\"");
    } catch (const std::exception&) {
        // What is wrong with the table is reported once, against the table.
        problem("", "the goal table " + LevelGoal::tablePath() + " cannot be used");
    }

    Json overrides = Json::array();
    if (goals) {
        overrides.push_back(setComponent("Canvas/VictoryMenu", "VictoryMenu",
                                         {{"levelPrefab", goals->levelPrefix()}}));
        // The component type is formed from the scene's name, so "Western17" asks for
        // "Western17Vic" and a type of that name has to exist.
        overrides.push_back({{"path", "Canvas/VictoryMenu"},
                             {"components", Json::array({{{"type", scene + "Vic"}}})}});
        overrides.push_back(setComponent("Canvas/PauseMenu", "PauseLoader",
                                         {{"levelPrefName", goals->levelPrefix()}}));
        addStarSlots(overrides, goals->starCount());
    }
    addBoard(overrides, r);
    addWater(overrides, r);
    if (look) addLookColours(overrides, *look);
    // Comes after addBoard, which has already placed the camera by the board's height. Only the
    // keys given are copied, so a row with just a rotation adds no second position.
    if (j.contains("camera")) {
        const Json& c = j["camera"];
        Json fields;
        if (c.contains("position")) fields["position"] = c["position"];
        if (c.contains("rotation")) fields["rotation"] = c["rotation"];
        overrides.push_back(set("Main Camera", fields));
    }
    out["objects"].push_back({{"prefab", "Level"}, {"overrides", overrides}});
    out["objects"].push_back(scenery(look ? *look : Json::object()));

    if (j.contains("obstacles")) {
        if (!j["obstacles"].is_array())
            problem("obstacles", "expected an array");
        else
            for (size_t i = 0; i < j["obstacles"].size(); ++i) {
                const Json& ob = j["obstacles"][i];
                const std::string at = "obstacles[" + std::to_string(i) + "]";
                // A bad entry is skipped, and the rest of the list is still expanded.
                if (!ob.is_object() || !ob.contains("kind") || !ob["kind"].is_string()) {
                    problem(at, "each obstacle needs a \"kind\" (a prefab)");
                    continue;
                }
                placed(ob, at);
                Json o = {{"prefab", ob["kind"]}};
                for (const char* key : {"name", "position", "rotation", "scale", "overrides"})
                    if (ob.contains(key)) o[key] = ob[key];
                // Runs after the copy, so whatever did not reach the output object, apart from
                // "kind", is a key nobody reads.
                for (auto it = ob.begin(); it != ob.end(); ++it)
                    if (!o.contains(it.key()) && it.key() != "kind")
                        problem(at + "." + it.key(), "unknown field");
                out["objects"].push_back(o);
            }
    }
    return out;
}

namespace {
// The value itself does not matter: initialising it registers the expander during static
// initialisation, before any scene with a "level" row can be loaded.
const bool levelSceneRegistered = engine::SceneLoader::addExpander("level", expandLevelRow);
}

}  // namespace game
