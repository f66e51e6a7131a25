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
         "data/tables/goals.json, data/tables/menuLayout.json and data/menu give 10"},
        {"prefabs/MapLabel.json", "\"minLevel\": 10", "\"minLevel\": 9",
         "MapLabel/ScrollRect/Content/Map (2): components[2].minLevel: is 9"},
        {"prefabs/QuestMenu.json", "\"set\": {\"amount\": 125}", "\"set\": {\"amount\": 126}",
         "QuestMenu/Label/ScrollRect/Content/Reward (6): overrides[1].set.amount: is 126, "
         "data/tables/levelRewards.json, data/tables/menuLayout.json and data/menu/texts.json "
         "give 125"},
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

// Bad values of the menu layout table are reported by section, field and value, every one of
// them, and a field the table does not know is refused.
TEST(MenuDataCheck, BadMenuLayoutValuesAreReported) {
    test::DataCopy data;
    data.replace("tables/menuLayout.json", "\"columns\": 4", "\"columns\": 0");
    data.replace("tables/menuLayout.json", "\"lock\": [60, 60, 60, 255]",
                 "\"lock\": [60, 60, 256]");
    data.replace("tables/menuLayout.json", "\"soon\": 48", "\"soon\": 4.5, \"son\": 48");
    data.replace("tables/menuLayout.json", "\"spacing\": 40", "\"spacing\": \"40\"");
    data.replace("tables/menuLayout.json", "\"tileLock\": [0, 30, 90, 90]",
                 "\"tileLock\": [0, 30, -90, 90]");
    std::vector<std::string> found;
    for (auto& p : diver::validateData(data.dir()))
        if (p.file.ends_with("tables/menuLayout.json")) found.push_back(p.message());
    const char* expected[] = {
        "levelTiles: columns: expected a whole number from 1 to 100, got 0",
        "colours: lock: expected four whole numbers from 0 to 255, got [60,60,256]",
        "fontSizes: soon: expected a whole number from 1 to 500, got 4.5",
        "fontSizes: son: is not a field of fontSizes",
        "tileStars: spacing: expected a number from -100000 to 100000, got \"40\"",
        "rects: tileLock: expected a place and a size, x, y from -100000 to 100000 and w, h from "
        "0 to 100000, got [0,30,-90,90]",
    };
    for (const char* e : expected) {
        bool seen = false;
        for (auto& m : found) seen = seen || m.find(e) != std::string::npos;
        EXPECT_TRUE(seen) << e << "\n" << (found.empty() ? "" : found[0]);
    }
}
