// `diver validate` checks the item lists against the look asset: entry names and positions, the
// unpriced outfits and the prices, and the hair and trick orders.
#include <algorithm>
#include <optional>
#include <set>

#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneLoader.h"
#include "game/dive/DiveTables.h"
#include "game/profile/CharacterManager.h"
#include "game/profile/EntryRecords.h"
#include "game/profile/ListParts.h"
#include "game/profile/UnpricedOutfits.h"

namespace game {

namespace {

using Problems = std::vector<engine::DataProblem>;

// Compares one priced list with the look asset: `count` is the number of meshes, and `unpriced`
// holds the zero-based positions that may go without a price. Problems are appended to `out` and
// the walk goes on, so one run can report several.
void checkPriced(const engine::Object& list, const std::string& file, const char* word,
                 size_t count, const std::vector<int>& unpriced, Problems& out) {
    // A wrong count does not stop the check: the loop below runs over the entries present, so
    // surplus ones have their names and prices looked at too.
    if (list.childCount() != count)
        out.push_back({file, list.name(), "children",
                       std::to_string(list.childCount()) + " entries for " + std::to_string(count) +
                           " meshes"});
    for (size_t i = 0; i < list.childCount(); ++i) {
        const engine::Object& e = *list.child(i);
        // Names count from 1 while positions count from 0: the outfit at position 0 must be
        // "Outfit (1)", the one at position 4 "Outfit (5)".
        const std::string name = std::string(word) + " (" + std::to_string(i + 1) + ")";
        if (e.name() != name)
            out.push_back(
                {file, e.path(), "name",
                 "entry at position " + std::to_string(i) + " must be named \"" + name + "\""});
        const auto* r = e.getComponent<ItemStats>();
        // Without a record there is no price to read, so the entry is reported and left before `r`
        // is used.
        if (!r) {
            out.push_back({file, e.path(), "components", "the entry has no price record"});
            continue;
        }
        // `unpriced` holds positions, not the numbers in the names: a 2 in it frees "Outfit (3)".
        const bool free =
            std::find(unpriced.begin(), unpriced.end(), static_cast<int>(i)) != unpriced.end();
        if (!free && r->price <= 0)
            out.push_back(
                {file, e.path(), "price", "must be above 0, got " + std::to_string(r->price)});
    }
}

// The look asset and the unpriced outfits on their own.
const bool filesChecked = engine::DataChecks::addFileCheck(
    {"profile/CharacterManager.json", "profile/UnpricedOutfits.json"},
    [](engine::SceneLoader& loader, Problems& out) {
        const std::string& dir = loader.dataDir();
        // Stays empty when the asset fails to load, which skips the position check further down,
        // as that needs the outfit count.
        std::optional<CharacterManager> cm;
        std::vector<int> unpriced;
        try {
            cm = CharacterManager::load(dir);
        } catch (const engine::DataError& e) {
            out.insert(out.end(), e.problems().begin(), e.problems().end());
        }
        // Read in its own try block so that a broken look asset does not hide problems in this
        // file. After a failure here `unpriced` stays empty and the position loop has nothing to
        // visit.
        try {
            unpriced = readUnpricedOutfits(dir);
        } catch (const engine::DataError& e) {
            out.insert(out.end(), e.problems().begin(), e.problems().end());
        }
        // Positions run from 0 to one below the outfit count: with 20 outfits, 19 passes while 20
        // and -1 are reported.
        if (cm)
            for (int p : unpriced)
                if (p < 0 || static_cast<size_t>(p) >= cm->outfits.size())
                    out.push_back({dir + "/profile/UnpricedOutfits.json", "", "outfits",
                                   "no outfit at position " + std::to_string(p)});
    });

// Initialising this constant registers the check. The look asset is loaded first since its mesh
// counts are the measure for the lists; if it fails to load, the lists are not compared.
const bool profileDataCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, Problems& out) {
        const std::string& dir = loader.dataDir();
        try {
            const CharacterManager cm = CharacterManager::load(dir);
            std::vector<int> unpriced;
            try {
                unpriced = unpricedOutfits();
            } catch (const engine::DataError&) {
                // reported by the files' own check
            }
            const auto outfits = loader.buildPrefab("OutfitList");
            checkPriced(*outfits, dir + "/prefabs/OutfitList.json", "Outfit", cm.outfits.size(),
                        unpriced, out);
            const auto hats = loader.buildPrefab("HatList");
            // Hats have no free positions: the empty list makes each one need a price above 0.
            checkPriced(*hats, dir + "/prefabs/HatList.json", "Hat", cm.hats.size(), {}, out);
            const auto hairs = loader.buildPrefab("HairList");
            const std::string hairFile = dir + "/prefabs/HairList.json";
            std::set<int> seen;
            if (const auto* index = hairs->getComponent<AppearanceIndex>()) {
                for (const std::string& h : index->hairIndex) {
                    const auto n = parseMoney(h);
                    // The order of the tests matters: an index is inserted after it parsed and
                    // proved in range, so `seen` holds distinct valid indexes. The cast turns a
                    // negative number into a huge one, which the range test refuses.
                    if (!n || static_cast<size_t>(*n) >= cm.hairs.size() || !seen.insert(*n).second)
                        out.push_back({hairFile, "Content", "AppearanceIndex.hairIndex",
                                       "\"" + h + "\" is not a new hair index below " +
                                           std::to_string(cm.hairs.size())});
                }
                // A `seen` as large as the hair list means no hair is left out. For 3 hairs, "0",
                // "2", "2" reports the second "2" above and then this, as `seen` holds 2 of 3.
                if (seen.size() != cm.hairs.size() || hairs->childCount() != cm.hairs.size())
                    out.push_back({hairFile, "Content", "AppearanceIndex.hairIndex",
                                   "every hair index needs exactly one entry"});
            } else {
                out.push_back({hairFile, "Content", "components", "no AppearanceIndex"});
            }
            const auto tricks = loader.buildPrefab("TrickList");
            const auto& rules = DiveTables::load(dir).tricks;
            const std::string trickFile = dir + "/prefabs/TrickList.json";
            for (size_t i = 0; i < tricks->childCount(); ++i) {
                const engine::Object& e = *tricks->child(i);
                // The bounds test comes first so that a surplus entry is reported instead of
                // reading past the end of `rules`.
                if (i >= rules.size() || e.name() != rules[i].name)
                    out.push_back({trickFile, e.path(), "name",
                                   "entries stand in the order of the trick rigs"});
                const auto* r = e.getComponent<TricksStats>();
                // The first trick may cost nothing, but it still needs its record.
                if (!r || (i > 0 && r->price <= 0))
                    out.push_back({trickFile, e.path(), "TricksStats.price", "must be above 0"});
            }
        } catch (const engine::DataError&) {
            // The asset's and the lists' own problems are reported by their own checks.
        } catch (const std::exception& e) {
            // Failures other than data errors are reported against the prefab folder with their
            // own text; what was found before them stays in `out`.
            out.push_back({dir + "/prefabs", "", "", e.what()});
        }
    });

}  // namespace

}  // namespace game
