/*
 * Breaks one text at a time in a copy of the game data and expects the validation to report the
 * matching reason.
 */
#include <gtest/gtest.h>

#include "app/runtime/Validation.h"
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
    // Positions count from 0 and names from 1, so position 64 must hold "Outfit (65)".
    EXPECT_TRUE(reports("prefabs/OutfitList.json", "\"Outfit (65)\"", "\"Outfit (64)\"",
                        "entry at position 64 must be named \"Outfit (65)\""));
    EXPECT_TRUE(reports("profile/UnpricedOutfits.json", "64", "640", "no outfit at position 640"));
    // The minus sign lands before the number that follows, which makes a price negative.
    EXPECT_TRUE(reports("prefabs/HatList.json", "\"price\": ", "\"price\": -", "must be above 0"));
    EXPECT_TRUE(reports("profile/CharacterManager.json", "\"character/Hair3\", ", "",
                        "expected 55 mesh names"));
}

}  // namespace
