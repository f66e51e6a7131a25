#include <gtest/gtest.h>

#include <set>

#include "app/runtime/Validation.h"
#include "tests/support/DataCopy.h"

namespace {

// A field only the data gives, left out, is reported by name where the component stands: one of
// the stat bars' colours and one of the price icon's scales. One copy holds both: validate is
// slow.
TEST(GivenField, ALeftOutFieldIsReportedByName) {
    test::DataCopy data;
    data.replace("prefabs/CharacterMenu.json", R"(,
                    "greenColor": [
                      80,
                      200,
                      90,
                      255
                    ])",
                 "");
    // The first list of the file that gives it is the hats list.
    data.replace("prefabs/CharacterMenu.json", R"(,
                        "diamondScale": 0.05)",
                 "");
    std::set<std::string> reported;
    for (auto& p : diver::validateData(data.dir())) reported.insert(p.message());
    for (const std::string c : {
             "scenes/Menu.json: Canvas/CharacterMenu/Label/Character/Label: "
             "PlayerStats.greenColor: missing: the data must give it",
             "scenes/Menu.json: Canvas/CharacterMenu/Label/HatsLabel/ScrollRect/Content: "
             "HatsButton.diamondScale: missing: the data must give it",
         })
        EXPECT_EQ(reported.count(data.dir() + "/" + c), 1u) << c;
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
