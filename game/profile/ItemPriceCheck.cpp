// `diver validate` compares the prices of the item and trick lists (a trick's record and the
// price it shows) and the unpriced outfits with the item table they are generated from: a hand
// edit of a list, or a table change that was not generated yet, names the file, the entry, the
// field and both values.
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/profile/EntryRecords.h"

namespace game {

namespace {

using SortedJson = nlohmann::json;
using Problems = std::vector<engine::DataProblem>;

// One list generated from the table: its rows' key and position field, its prefab, its record.
struct PricedList {
    const char* key;
    const char* position;  // "outfit" and "hat" hold the row's index, "trick" the trick's name
    const char* prefab;
    const char* record;
    bool diamond;
};

constexpr PricedList pricedLists[] = {
    {"outfits", "outfit", "OutfitList", "OutfitStats", true},
    {"hats", "hat", "HatList", "HatsStats", true},
    {"tricks", "trick", "TrickList", "TricksStats", false},
};

// The table's own problems: a row out of place, a price below 0 or not whole, no currency.
void checkTable(const SortedJson& table, const std::string& file, Problems& out) {
    if (!table.is_object()) {
        out.push_back({file, "", "", "expected a JSON object"});
        return;
    }
    for (const PricedList& list : pricedLists) {
        if (!table.contains(list.key) || !table[list.key].is_array()) {
            out.push_back({file, "", list.key, "expected a list of rows"});
            continue;
        }
        const SortedJson& rows = table[list.key];
        for (size_t i = 0; i < rows.size(); ++i) {
            const SortedJson& row = rows[i];
            const std::string path = std::string(list.key) + "[" + std::to_string(i) + "]";
            auto field = [&](const char* name) {
                return row.is_object() && row.contains(name) ? row[name] : SortedJson();
            };
            auto expect = [&](const char* name, bool ok, const std::string& what) {
                if (!ok)
                    out.push_back({file, path, name,
                                   "expected " + what + ", got " + engine::shownJson(field(name))});
            };
            if (list.diamond) {
                expect(list.position, field(list.position) == i, std::to_string(i));
                expect("diamond", field("diamond").is_boolean(), "true or false");
            } else {
                expect(list.position, field(list.position).is_string(), "a trick's name");
            }
            expect("price",
                   field("price").is_number_integer() && field("price").get<long long>() >= 0 &&
                       field("price").get<long long>() <= std::numeric_limits<int>::max(),
                   "a whole number from 0");
        }
    }
}

void compareList(engine::SceneLoader& loader, const PricedList& list, const SortedJson& rows,
                 const std::string& tableFile, Problems& out) {
    const std::string file = loader.dataDir() + "/prefabs/" + list.prefab + ".json";
    std::unique_ptr<engine::Object> content;
    try {
        content = loader.buildPrefab(list.prefab);
    } catch (const engine::DataError&) {
        return;  // reported by the loader
    }
    auto drift = [&](const std::string& path, const std::string& field, const SortedJson& have,
                     const SortedJson& want) {
        if (have != want)
            out.push_back({file, path, field,
                           "is " + engine::shownJson(have) + ", the item table (" + tableFile +
                               ") says " + engine::shownJson(want) +
                               ": run tools/character/generate.py"});
    };
    if (content->childCount() != rows.size())
        out.push_back({file, content->name(), "children",
                       std::to_string(content->childCount()) + " entries, the item table (" +
                           tableFile + ") has " + std::to_string(rows.size()) +
                           ": run tools/character/generate.py"});
    for (size_t i = 0; i < rows.size() && i < content->childCount(); ++i) {
        const engine::Object& e = *content->child(i);
        const SortedJson& row = rows[i];
        const std::string record = std::string(list.record) + ".";
        if (list.diamond) {
            if (const auto* s = e.getComponent<ItemStats>()) {
                drift(e.path(), record + "price", s->price, row["price"]);
                drift(e.path(), record + "diamond", s->diamond, row["diamond"]);
            }
        } else if (const auto* s = e.getComponent<TricksStats>()) {
            drift(e.path(), "name", e.name(), row[list.position]);
            drift(e.path(), record + "price", s->price, row["price"]);
            // The price the entry shows, written beside its record.
            const engine::Object* shown = e.find("Text (1)");
            if (const auto* text = shown ? shown->getComponent<engine::Text>() : nullptr)
                drift(shown->path(), "Text.text", text->text,
                      std::to_string(row["price"].get<long long>()));
        }
    }
}

// The outfits of price 0 are the ones only chests and gifts hand out.
void compareUnpriced(const std::string& dir, const SortedJson& outfits,
                     const std::string& tableFile, Problems& out) {
    const std::string file = dir + "/profile/UnpricedOutfits.json";
    SortedJson want = SortedJson::array();
    for (size_t i = 0; i < outfits.size(); ++i)
        if (outfits[i]["price"] == 0) want.push_back(i);
    SortedJson held;
    try {
        held = engine::readJsonFile<SortedJson>(file);
    } catch (const engine::DataError&) {
        return;  // reported by its reader
    }
    const SortedJson have =
        held.is_object() && held.contains("outfits") ? held["outfits"] : SortedJson();
    if (have != want)
        out.push_back({file, "", "outfits",
                       "is " + engine::shownJson(have) +
                           ", the outfits of price 0 in the item table (" + tableFile + ") are " +
                           engine::shownJson(want) + ": run tools/character/generate.py"});
}

const bool itemPriceCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, Problems& out) {
        const std::string tableFile = loader.dataDir() + "/tables/items.json";
        SortedJson table;
        try {
            table = engine::readJsonFile<SortedJson>(tableFile);
        } catch (const engine::DataError& e) {
            out.insert(out.end(), e.problems().begin(), e.problems().end());
            return;
        }
        const size_t before = out.size();
        checkTable(table, tableFile, out);
        if (out.size() != before) return;
        for (const PricedList& list : pricedLists)
            compareList(loader, list, table[list.key], tableFile, out);
        compareUnpriced(loader.dataDir(), table["outfits"], tableFile, out);
    });

}  // namespace

}  // namespace game
