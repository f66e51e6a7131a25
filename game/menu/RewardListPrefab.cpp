/*
 * Generates the level-reward menu from four data files: the rewards, the word for "level", the
 * entry grid and the prefab that serves as frame. Each reward becomes a placed "QuestEntry" with
 * overrides; these replace the children of the frame's Content, whose height is then fitted to the
 * rows. Rewards, words and frame are checked before use, and a bad one throws a DataError, so no
 * half-made prefab is returned.
 */
#include "game/menu/RewardListPrefab.h"

#include <cmath>

#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"
#include "game/menu/Language.h"
#include "game/menu/MenuData.h"
#include "game/menu/MenuLayout.h"
#include "game/menu/PrefabParts.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

using prefab::change;

// The entries' grid in thousandths, so every place is written as its exact decimal.
struct MilliGrid {
    // perRow is a divisor in entry and rewardListPrefab, so the grid needs at least one column.
    // Sums in whole numbers stay exact: three steps of 0.1 make 300 thousandths, where doubles
    // give 0.30000000000000004.
    long long perRow, firstX, stepX, firstY, stepY;
    // Rounds rather than casts, since a product that comes out as 1004.9999 would be cut to 1004.
    explicit MilliGrid(const MenuLayout::Grid& g)
        : perRow(g.columns),
          firstX(std::llround(g.firstX * 1000)),
          stepX(std::llround(g.stepX * 1000)),
          firstY(std::llround(g.firstY * 1000)),
          stepY(std::llround(g.stepY * 1000)) {}
};

Json milli(long long v) {
    // 150000 becomes the whole number 150 and -62500 becomes -62.5.
    return v % 1000 == 0 ? Json(v / 1000) : Json(static_cast<double>(v) / 1000.0);
}

struct Reward {
    std::string kind;
    int amount = 0;
};

// Gathers the problems of all rows before throwing, so one run shows them together. A missing list
// throws at once, as there are no rows to check.
std::vector<Reward> readRewards(const std::string& file) {
    const Json j = readDataJson(file);
    std::vector<Reward> out;
    std::vector<engine::DataProblem> problems;
    const Json* rows = j.is_object() && j.contains("rewards") ? &j["rewards"] : nullptr;
    if (!rows || !rows->is_array())
        throw engine::DataError({{file, "", "rewards", "expected a list of rewards"}});
    for (size_t i = 0; i < rows->size(); ++i) {
        const Json& r = (*rows)[i];
        const std::string path = "rewards[" + std::to_string(i) + "]";
        // A missing field or a row that is no object gives null, which fails the checks below with
        // a message instead of throwing inside the JSON library.
        auto field = [&](const char* name) {
            return r.is_object() ? r.value(name, Json()) : Json();
        };
        const size_t before = problems.size();
        auto expect = [&](const char* name, bool ok, const std::string& what) {
            if (!ok)
                problems.push_back(
                    {file, path, name,
                     "expected " + what + ", got " + engine::shownJson(field(name))});
        };
        // Rows must be in level order without gaps, starting at 1. That lets entry derive the
        // level from the index alone.
        const int level = static_cast<int>(i) + 1;
        expect("level", field("level") == level, std::to_string(level));
        expect("kind", field("kind").is_string(), "the name of a reward kind");
        // Paid into a purse of ints, at most the price of anything the game sells.
        expect("amount", engine::wholeIn(field("amount"), 1, 1000000).has_value(),
               "a whole number from 1 to 1000000");
        // Converts the row only if its checks added no problem, because get would throw on a value
        // of the wrong type.
        if (problems.size() == before)
            out.push_back({field("kind").get<std::string>(), field("amount").get<int>()});
    }
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return out;
}

std::vector<std::string> levelWords(const std::string& file) {
    const Json j = readDataJson(file);
    const Json* words = j.is_object() && j.contains("levelWord") ? &j["levelWord"] : nullptr;
    bool ok = words && words->is_array() && words->size() == languageCount;
    // Testing ok first also keeps a null words from being followed.
    for (size_t i = 0; ok && i < words->size(); ++i) ok = (*words)[i].is_string();
    if (!ok) throw engine::DataError({{file, "", "levelWord", "expected six texts"}});
    return words->get<std::vector<std::string>>();
}

Json entry(size_t i, const Reward& reward, const std::vector<std::string>& words,
           const MilliGrid& g) {
    const std::string level = std::to_string(i + 1);
    // With five a row, index 7 is row 1, column 2: two steps right of the first entry and one step
    // down, hence the minus for y.
    const long long row = static_cast<long long>(i) / g.perRow,
                    column = static_cast<long long>(i) % g.perRow;
    Json texts = Json::array();
    // The number is appended without a blank, so a word that wants one must end in it.
    for (const std::string& w : words) texts.push_back(w + level);
    // The Text override holds the first language's text, while the LanguageManager override holds
    // the whole list.
    return {{"prefab", "QuestEntry"},
            {"name", "Reward (" + level + ")"},
            {"overrides",
             {change(".", "RectTransform",
                     {{"anchoredPosition",
                       {milli(g.firstX + g.stepX * column), milli(g.firstY - g.stepY * row)}}}),
              change(".", "QuestIndex", {{"amount", reward.amount}}),
              change("Icon", "Image", {{"sprite", reward.kind}}),
              change("Black/Text", "Text", {{"text", texts[0]}}),
              change("Black/Text", "LanguageManager", {{"languageText", texts}})}}};
}

// The object named `name` among the children of `o`.
Json* child(Json& o, const char* name) {
    // Returns a pointer into the tree, not a copy, so the caller can edit in place; the first
    // match wins.
    if (!o.is_object() || !o.contains("children")) return nullptr;
    for (Json& c : o["children"])
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

}  // namespace

Json rewardListPrefab(const std::string& dataDir) {
    const std::string file = dataDir + "/prefabs/QuestMenu.json";
    const std::vector<Reward> rewards = readRewards(dataDir + "/tables/levelRewards.json");
    const std::vector<std::string> words = levelWords(dataDir + "/menu/texts.json");
    const MilliGrid grid(MenuLayout::load(dataDir + "/tables/menuLayout.json").rewardEntries);
    Json prefab = readDataJson(file);
    // Each lookup passes a nullptr on, so a gap anywhere in the chain ends in the single error
    // below. The pointers lead into prefab, which must not be reassigned while they are in use.
    Json* label =
        prefab.is_object() && prefab.contains("root") ? child(prefab["root"], "Label") : nullptr;
    Json* scroll = label ? child(*label, "ScrollRect") : nullptr;
    Json* content = scroll ? child(*scroll, "Content") : nullptr;
    Json* rect = content && content->contains("components") && !(*content)["components"].empty()
                     ? &(*content)["components"][0]
                     : nullptr;
    if (!rect || !rect->contains("sizeDelta") || !(*rect)["sizeDelta"].is_array() ||
        (*rect)["sizeDelta"].size() != 2)
        throw engine::DataError({{file, "QuestMenu/Label/ScrollRect/Content", "RectTransform",
                                  "the reward list and its size are missing"}});
    Json entries = Json::array();
    for (size_t i = 0; i < rewards.size(); ++i)
        entries.push_back(entry(i, rewards[i], words, grid));
    // Rounds up: 12 rewards at five a row give (12 + 4) / 5 = 3 rows, and no rewards give height
    // 0. The height is set before "children", because adding a missing key to an ordered_json can
    // invalidate rect.
    const long long rows = (static_cast<long long>(rewards.size()) + grid.perRow - 1) / grid.perRow;
    (*rect)["sizeDelta"][1] = milli(grid.stepY * rows);
    (*content)["children"] = std::move(entries);
    return prefab;
}

}  // namespace game
