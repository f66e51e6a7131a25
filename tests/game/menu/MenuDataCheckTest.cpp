#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runtime/Validation.h"
#include "tests/support/DataCopy.h"

// A tile whose level has lost its scene file is reported against the menu, by tile path.
TEST(MenuDataCheck, ATileWithoutItsSceneIsReported) {
    test::DataCopy data;
    ASSERT_TRUE(data.remove("levels/City05.json"));

    bool reported = false;
    for (auto& p : diver::validateData(data.dir()))
        if (p.file.ends_with("scenes/Menu.json") &&
            p.message().find("no scene \"City05\"") != std::string::npos &&
            p.message().find("City05") != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
}

// A reference the game reads, left null, is reported by object and field; one the code does
// without (the sound object, found by its tag) is not.
TEST(MenuDataCheck, AReferenceLeftNullIsReportedUnlessItIsOptional) {
    test::DataCopy data;
    data.replace("scenes/Menu.json", "\"giftOBJ\": \"/Canvas/GiftButton\"", "\"giftOBJ\": null");
    data.replace("scenes/Menu.json",
                 "{\"type\": \"SettingsButtons\", \"audioOBJ\": \"/Audio\", \"gdprOBJ\"",
                 "{\"type\": \"SettingsButtons\", \"audioOBJ\": null, \"gdprOBJ\"");
    std::vector<std::string> found;
    for (auto& p : diver::validateData(data.dir())) found.push_back(p.message());
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found[0]);
    EXPECT_NE(found[0].find("scenes/Menu.json"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("Canvas/Settings/LanguageChange: LanguageLoader.giftOBJ: left null"),
              std::string::npos)
        << found[0];
}

// A hand edit of a generated menu prefab is reported against that file, since the next
// generator run would undo it, naming the object, the field and both values; the files left
// alone are not.
TEST(MenuDataCheck, AHandEditOfAGeneratedPrefabIsReported) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* at;
    };
    const Case cases[] = {
        {"prefabs/HarbourLabel.json", "\"starMin\": 10", "\"starMin\": 11",
         "HarbourLabel/ScrollRect/Content/Harbour05: overrides[1].set.starMin: is 11, "
         "data/tables/goals.json and data/menu give 10"},
        {"prefabs/MapLabel.json", "\"minLevel\": 10", "\"minLevel\": 9",
         "MapLabel/ScrollRect/Content/Map (2): components[2].minLevel: is 9"},
        {"prefabs/QuestMenu.json", "\"set\": {\"amount\": 125}", "\"set\": {\"amount\": 126}",
         "QuestMenu/Label/ScrollRect/Content/Reward (6): overrides[1].set.amount: is 126, "
         "data/tables/levelRewards.json and data/menu/texts.json give 125"},
    };
    test::DataCopy data;
    for (const Case& c : cases) data.replace(c.file, c.from, c.to);
    const auto problems = diver::validateData(data.dir());
    auto reported = [&](const std::string& file, const std::string& at) {
        for (auto& p : problems)
            if (p.file.ends_with(file) && p.message().find(at) != std::string::npos &&
                p.reason.find("build/bin/menu_prefabs data rewrites it") != std::string::npos)
                return true;
        return false;
    };
    for (const Case& c : cases) EXPECT_TRUE(reported(c.file, c.at)) << c.file;
    EXPECT_FALSE(reported("prefabs/CityLabel.json", ""));
}
