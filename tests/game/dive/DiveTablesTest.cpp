/*
 * Checks the loading of the dive's stat and trick tables from JSON. The first tests load the real
 * data and hold it against formulas and against the rigs of the Diver prefab. The error tests work
 * on a temporary copy, break one file at a time and look at the first problem that the loader
 * reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/DataError.h"
#include "engine/scene/SceneLoader.h"
#include "game/dive/DiveTables.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::DiveTables;

TEST(DiveTables, StatTablesFollowTheirRules) {
    const DiveTables t = DiveTables::load(DIVER_DATA_DIR);
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1 and the tables from 0.
        const size_t i = static_cast<size_t>(level - 1);
        // Level 1 stands outside the rule; from level 2 the jump grows by 2.5 a level, from 125 up
        // to 150 at level 12.
        const float jump = level == 1 ? 123.5f : 125.0f + 2.5f * static_cast<float>(level - 2);
        // Steps of 100/11 from 390.91 at level 1 to 481.82 at level 11. The rule would give 490.91
        // at level 12, but the table ends on a round 500.
        const float spin =
            level == 12 ? 500.0f : (4300.0f + 100.0f * static_cast<float>(level - 1)) / 11.0f;
        const float grip = 4.0f + static_cast<float>(level - 1) / 11.0f;
        EXPECT_FLOAT_EQ(t.jumpPower[i], jump);
        EXPECT_FLOAT_EQ(t.rotationSpeed[i], spin);
        EXPECT_FLOAT_EQ(t.gripSpeed[i], grip);
    }
    EXPECT_FLOAT_EQ(t.rotationSpeed[0], 390.90909f);
    EXPECT_FLOAT_EQ(t.rotationSpeed[0] / 1.5f, 260.60606f);
}

TEST(DiveTables, StoredLevelOutsideTheTablesReadsAsTheFirstStart) {
    // An invalid level is not clamped to the nearest one: 13 reads as 1, not as 12.
    EXPECT_EQ(DiveTables::checkedLevel(0), 1);
    EXPECT_EQ(DiveTables::checkedLevel(13), 1);
    EXPECT_EQ(DiveTables::checkedLevel(-4), 1);
    EXPECT_EQ(DiveTables::checkedLevel(12), 12);
}

TEST(DiveTables, TricksListMatchesTheDiversRigsInOrder) {
    const DiveTables t = DiveTables::load(DIVER_DATA_DIR);
    engine::SceneLoader loader(DIVER_DATA_DIR);
    auto diver = loader.buildPrefab("Diver");
    engine::Object* rigs = diver->find("Body/Player/Rigs");
    ASSERT_NE(rigs, nullptr);
    // The first rig is the aiming pose, so trick i sits at child i + 1. The count is asserted
    // first because the loop reads children by index.
    ASSERT_EQ(rigs->childCount(), t.tricks.size() + 1);
    EXPECT_EQ(rigs->child(0)->name(), "Zielen");
    for (size_t i = 0; i < t.tricks.size(); ++i)
        EXPECT_EQ(rigs->child(i + 1)->name(), t.tricks[i].name);
    EXPECT_FALSE(t.trick("Head Dive")->spins);
    EXPECT_FLOAT_EQ(*t.trick("Cannonball")->holdPitch, -25.0f);
    EXPECT_TRUE(t.trick("Reverse Backflip Layout")->keepsFacing);
}

// A data folder holding a copy of the real tables with one file replaced.
class DiveTablesErrors : public ::testing::Test {
  protected:
    void SetUp() override {
        // copy_file does not create folders, so the subfolder has to exist before the first
        // restore.
        fs::create_directories(dir / "dive");
        restore();
    }
    void restore() {
        for (const char* f : {"stats.json", "tricks.json"})
            fs::copy_file(fs::path(DIVER_DATA_DIR) / "dive" / f, dir / "dive" / f,
                          fs::copy_options::overwrite_existing);
    }
    void write(const std::string& file, const std::string& text) {
        // The temporary stream replaces the old content and closes at the end of the statement, so
        // the text is on disk before the next load.
        std::ofstream(dir / "dive" / file) << text;
    }
    // An empty list means that the load succeeded. Other exception types are not caught and fail
    // the test.
    std::vector<engine::DataProblem> problems() {
        try {
            DiveTables::load(dir.string());
        } catch (const engine::DataError& e) {
            return e.problems();
        }
        return {};
    }
    // Must stay declared before dir, which is initialised from it.
    test::TempDir tmp;
    fs::path dir = tmp.path();
};

TEST_F(DiveTablesErrors, EachProblemNamesFileFieldAndValue) {
    struct Case {
        const char* file;
        const char* text;
        const char* field;
        const char* reason;
    };
    // The numbers 1e300 and -1e39 are valid JSON and fit a double but not a float, so they must be
    // reported as written and not as infinity. A tipUntil alone is reported under its absent
    // partner tipSpeed, and text that cannot be parsed has no field to name.
    const Case cases[] = {
        {"stats.json", R"({"JumpPower": [1,2], "RotationSpeed": [1,1,1,1,1,1,1,1,1,1,1,1],
          "GripSpeed": [1,1,1,1,1,1,1,1,1,1,1,1]})",
         "JumpPower", "[1,2]"},
        {"stats.json", R"({"JumpPower": [1,1,1,1,1,1,1,1,1,1,1,"x"],
          "RotationSpeed": [1,1,1,1,1,1,1,1,1,1,1,1], "GripSpeed": [1,1,1,1,1,1,1,1,1,1,1,1]})",
         "JumpPower[11]", "\"x\""},
        {"stats.json", R"({"JumpPower": [1,1,1,1,1,1,1,1,1,1,1,1],
          "RotationSpeed": [1,1,1,1,1,1,1,1,1,1,1,1]})",
         "GripSpeed", "missing"},
        {"stats.json", R"({"JumpPower": [1,1,1,1,1,1,1,1,1,1,1,1],
          "RotationSpeed": [1,1,1,1,1,1,1,1,1,1,1,0], "GripSpeed": [1,1,1,1,1,1,1,1,1,1,1,1]})",
         "RotationSpeed[11]", "above 0"},
        {"stats.json", R"({"JumpPower": [1,1,1,1,1,1,1,1,1,1,1,1],
          "RotationSpeed": [1,1,1,1,1,1,1,1,1,1,1,1], "GripSpeed": [1,1,1,1,1,1,1,1,1,1,1,1e300]})",
         "GripSpeed[11]", "1e+300"},
        {"tricks.json", R"({"tricks": [{"name": "C", "spins": true, "spinDivisor": -1e39}]})",
         "spinDivisor", "-1e+39"},
        {"tricks.json", R"({"tricks": [{"name": "Frontflip", "spins": "yes"}]})", "spins",
         "\"yes\""},
        {"tricks.json", R"({"tricks": [{"name": "Candle", "spins": false, "splash": "huge"}]})",
         "splash", "\"huge\""},
        {"tricks.json",
         R"({"tricks": [{"name": "A", "spins": true}, {"name": "A", "spins": true}]})", "name",
         "twice"},
        {"tricks.json", R"({"tricks": [{"name": "Head Dive", "spins": false, "tipUntil": 115}]})",
         "tipSpeed", "tipSpeed"},
        {"tricks.json", R"({"tricks": [{"name": "B", "spins": true, "wobble": 1}]})", "wobble",
         "unknown"},
        {"tricks.json", R"({"tricks": []})", "tricks", "non-empty"},
        {"tricks.json", "{ not json", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Undoes the previous case first; a stats.json still broken could otherwise supply the
        // first problem for a tricks.json case.
        restore();
        write(c.file, c.text);
        auto found = problems();
        ASSERT_FALSE(found.empty());
        EXPECT_NE(found[0].file.find(c.file), std::string::npos) << found[0].message();
        EXPECT_EQ(found[0].field, c.field) << found[0].message();
        EXPECT_NE(found[0].message().find(c.reason), std::string::npos) << found[0].message();
    }
    restore();
    // The untouched copy loads without problems, so those found above came from the replaced file.
    EXPECT_TRUE(problems().empty());
}

}  // namespace
