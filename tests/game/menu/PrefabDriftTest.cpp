/*
 * Compares a generated prefab tree with held variants that each differ from it in one place, and
 * checks how that difference is reported. Each case is parsed from text and must give exactly one
 * finding with the expected path, field and pair of values. A last comparison of the tree with
 * itself must give none.
 */
#include <gtest/gtest.h>

#include "game/menu/PrefabDrift.h"

namespace {

using Json = nlohmann::ordered_json;

// Each difference is placed on the object by its names and on the field inside it; a field or
// child only one side has shows as "nothing" or as the two counts.
TEST(PrefabDrift, NamesTheObjectTheFieldAndBothValues) {
    const Json generated = Json::parse(R"({"generated": "g", "root": {"name": "List",
        "components": [{"type": "A", "n": 1}],
        "children": [{"name": "One", "overrides": [{"set": {"amount": 5}}]}, {"name": "Two"}]}})");
    struct Case {
        const char* file;
        // Values are JSON text, so the string g keeps its quotes, while the word nothing for an
        // absent side has none.
        std::string path, field, generated, held;
    };
    // The second case drops a key that lies beside root, not under it, so its path is empty. The
    // last drops the child Two, which is reported on the parent List as 2 against 1.
    const Case cases[] = {
        {R"({"generated": "g", "root": {"name": "List", "components": [{"type": "A", "n": 1}],
            "children": [{"name": "One", "overrides": [{"set": {"amount": 6}}]}, {"name": "Two"}]}})",
         "List/One", "overrides[0].set.amount", "5", "6"},
        {R"({"root": {"name": "List", "components": [{"type": "A", "n": 1}],
            "children": [{"name": "One", "overrides": [{"set": {"amount": 5}}]}, {"name": "Two"}]}})",
         "", "generated", "\"g\"", "nothing"},
        {R"({"generated": "g", "root": {"name": "List", "components": [{"type": "A", "n": 1, "x": 2}],
            "children": [{"name": "One", "overrides": [{"set": {"amount": 5}}]}, {"name": "Two"}]}})",
         "List", "components[0].x", "nothing", "2"},
        {R"({"generated": "g", "root": {"name": "List", "components": [{"type": "A", "n": 1}],
            "children": [{"name": "One", "overrides": [{"set": {"amount": 5}}]}]}})",
         "List", "children (count)", "2", "1"},
    };
    for (const Case& c : cases) {
        const auto found = game::prefabDifferences(generated, Json::parse(c.file), 5);
        ASSERT_EQ(found.size(), 1u) << c.field;
        EXPECT_EQ(found[0].path, c.path);
        EXPECT_EQ(found[0].field, c.field);
        EXPECT_EQ(found[0].generated, c.generated);
        EXPECT_EQ(found[0].held, c.held) << c.field;
    }
    EXPECT_TRUE(game::prefabDifferences(generated, generated, 5).empty());
}

}  // namespace
