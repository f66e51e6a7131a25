#include <gtest/gtest.h>

#include "app/runtime/Validation.h"
#include "tests/support/CaseName.h"
#include "tests/support/DataCopy.h"

namespace {

// Whether a copy of the game data with one text replaced in one file reports the reason.
bool reports(const std::string& file, const std::string& from, const std::string& to,
             const std::string& reason) {
    // A new copy for each call keeps the edits apart, so an earlier fault cannot supply the reason
    // looked for.
    test::DataCopy data;
    data.replace(file, from, to);
    bool found = false;
    for (auto& p : diver::validateData(data.dir()))
        found |= p.message().find(reason) != std::string::npos;
    return found;
}

TEST(ProfileDataCheck, NamesPositionsAndPricesAgree) {
    EXPECT_TRUE(reports("prefabs/OutfitList.json", "\"Outfit (65)\"", "\"Outfit (64)\"",
                        "entry at position 64 must be named \"Outfit (65)\""));
    EXPECT_TRUE(reports("profile/UnpricedOutfits.json", "64", "640", "no outfit at position 640"));
    EXPECT_TRUE(reports("prefabs/HatList.json", "\"price\": 50,", "\"price\": 0,",
                        "must be above 0, got 0"));
    EXPECT_TRUE(reports("profile/CharacterManager.json", "\"character/Hair3\", ", "",
                        "expected 55 mesh names"));
}

// A list price edited by hand, or a table price not generated yet, names the entry, the field
// and both values; the table's own rows are checked first. Each case is a test of its own, so
// the validations run side by side.
struct PriceCase {
    std::string file, from, to, at, values;
};

class PriceDrift : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceDrift, IsReportedWithBothValues) {
    const PriceCase& c = GetParam();
    test::DataCopy data;
    data.replace(c.file, c.from, c.to);
    bool found = false;
    for (auto& p : diver::validateData(data.dir())) {
        const std::string m = p.message();
        found |= m.find(c.at) != std::string::npos && m.find(c.values) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.file << ": " << c.to;
}

INSTANTIATE_TEST_SUITE_P(
    ProfileDataCheck, PriceDrift,
    testing::Values(
        PriceCase{"prefabs/OutfitList.json", "\"price\": 500", "\"price\": 450",
                  "Content/Outfit (1): OutfitStats.price: is 450, the item table (", "says 500"},
        PriceCase{"prefabs/HatList.json", "\"price\": 40, \"diamond\": true",
                  "\"price\": 40, \"diamond\": false",
                  "Content/Hat (1): HatsStats.diamond: is false, the item table (", "says true"},
        PriceCase{"tables/items.json", "\"Candle\", \"price\": 900", "\"Candle\", \"price\": 950",
                  "TrickList.json: Content/Candle: TricksStats.price: is 900", "says 950"},
        PriceCase{"prefabs/TrickList.json", "{\"text\": \"150\"}", "{\"text\": \"15\"}",
                  "Content/Backflip/Text (1): Text.text: is \"15\"", "says \"150\""},
        PriceCase{"profile/UnpricedOutfits.json", "64, 85, 86", "64, 86", "outfits: is [64,86]",
                  "are [64,85,86]"},
        PriceCase{"tables/items.json", "{\"outfit\": 3,", "{\"outfit\": 4,",
                  "items.json: outfits[3]: outfit", "expected 3, got 4"},
        PriceCase{"tables/items.json", "\"hat\": 2, \"price\": ", "\"hat\": 2, \"price\": -",
                  "hats[2]: price", "expected a whole number from 0, got -300"}),
    [](const auto& c) { return test::caseName(c.index, c.param.at); });

}  // namespace
