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
