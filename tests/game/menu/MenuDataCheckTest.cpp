#include <gtest/gtest.h>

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
