#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/runtime/Validation.h"

namespace fs = std::filesystem;

// A tile whose level has lost its scene file is reported against the menu, by tile path.
TEST(MenuDataCheck, ATileWithoutItsSceneIsReported) {
    const fs::path dir =
        fs::temp_directory_path() / ("diver-menu-check-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(DIVER_DATA_DIR, dir, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(dir / "levels" / "City05.json"));

    bool reported = false;
    for (auto& p : diver::validateData(dir.string()))
        if (p.file.ends_with("scenes/Menu.json") &&
            p.message().find("no scene \"City05\"") != std::string::npos &&
            p.message().find("City05") != std::string::npos)
            reported = true;
    fs::remove_all(dir);
    EXPECT_TRUE(reported);
}
