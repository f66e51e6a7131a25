/*
 * Compares two prefab trees held as JSON and collects the first differences as path, field and two
 * short texts. The walk starts in value, which recurses through plain fields and switches to
 * object at the top-level "root". There object compares an object's own fields through value, then
 * pairs its children and descends. Both append through differ to one list, whose size also limits
 * the work.
 */
#include "game/menu/PrefabDrift.h"

#include "engine/scene/JsonFile.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

struct Walk {
    size_t most;
    std::vector<PrefabDifference> found;

    static std::string shown(const Json* v) { return v ? engine::shownJson(*v) : "nothing"; }

    void differ(const std::string& path, const std::string& field, const Json* want,
                const Json* have) {
        // The limit is tested here too, because the key loops in value report missing and extra
        // keys without passing its own test again.
        if (found.size() < most) found.push_back({path, field, shown(want), shown(have)});
    }

    // An object of the tree: its fields, then its children by their names.
    void object(const Json& want, const Json& have, const std::string& path) {
        // With no children array on both sides there is nothing to pair, so both are compared as
        // plain values; "children" on one side only then shows up as a differing field.
        if (!want.is_object() || !have.is_object() || !want.contains("children") ||
            !want["children"].is_array() || !have.contains("children") ||
            !have["children"].is_array())
            return value(want, have, path, "");
        // Copies, because erase would change trees the caller handed in as const. Taking
        // "children" out keeps the lists from being reported as one big field.
        Json wantFields = want, haveFields = have;
        wantFields.erase("children");
        haveFields.erase("children");
        value(wantFields, haveFields, path, "");
        const Json &wantKids = want["children"], &haveKids = have["children"];
        // Pairs by position, not by name. If the held file lacks the first of three children, two
        // shifted pairs are compared and then the counts 3 and 2 are reported.
        for (size_t i = 0; i < wantKids.size() && i < haveKids.size(); ++i) {
            const Json& kid = wantKids[i];
            // The name only labels the path and comes from the generated side; a nameless third
            // child of the root reads "root/2".
            const std::string name = kid.is_object() ? kid.value("name", std::string()) : "";
            object(kid, haveKids[i], path + "/" + (name.empty() ? std::to_string(i) : name));
        }
        if (wantKids.size() != haveKids.size()) {
            const Json w = wantKids.size(), h = haveKids.size();
            differ(path, "children (count)", &w, &h);
        }
    }

    void value(const Json& want, const Json& have, const std::string& path,
               const std::string& field) {
        // Equality of ordered_json objects depends on key order, so a mere reordering gets past
        // this line; the lookups by key below then report nothing for it.
        if (found.size() >= most || want == have) return;
        // Builds field names such as "components[0].sizeDelta[1]": a dot before a key, none at the
        // start, and brackets from the array branch.
        auto in = [&](const std::string& key) { return field.empty() ? key : field + "." + key; };
        if (want.is_object() && have.is_object()) {
            for (auto it = want.begin(); it != want.end(); ++it) {
                const auto there = have.find(it.key());
                if (there == have.end())
                    differ(path, in(it.key()), &*it, nullptr);
                else if (it.key() == "root" && path.empty())
                    object(*it, *there, it->is_object() ? it->value("name", "root") : "root");
                else
                    value(*it, *there, path, in(it.key()));
            }
            for (auto it = have.begin(); it != have.end(); ++it)
                if (!want.contains(it.key())) differ(path, in(it.key()), nullptr, &*it);
        } else if (want.is_array() && have.is_array() && want.size() == have.size()) {
            for (size_t i = 0; i < want.size(); ++i)
                value(want[i], have[i], path, field + "[" + std::to_string(i) + "]");
        } else {
            // Scalars, values of different kinds and arrays of unequal length are reported whole,
            // since their entries can't be matched up.
            differ(path, field, &want, &have);
        }
    }
};

}  // namespace

std::vector<PrefabDifference> prefabDifferences(const Json& generated, const Json& held,
                                                size_t most) {
    Walk walk{most, {}};
    walk.value(generated, held, "", "");
    return std::move(walk.found);
}

}  // namespace game
