/*
 * Runs validateData over the game's data and over altered copies, and checks that a broken rule is
 * reported against the right file with the right reason. problemsWith makes the copy, applies the
 * rewrites in order and returns the problems; reports then searches them. The tests on altered
 * copies look for a given problem and not for a count, so further problems from the same change do
 * no harm.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/runtime/Validation.h"
#include "tests/support/DataCopy.h"

namespace {

struct Rewrite {
    std::string file;  // "levels/Garden04.json"
    // from is a regular expression and to its replacement format, so characters such as [ or $
    // have their special meaning.
    std::string from, to;
};

// The problems of a copy of the game's data with some files rewritten, every match of each
// pattern.
std::vector<engine::DataProblem> problemsWith(const std::vector<Rewrite>& rewrites) {
    test::DataCopy data;
    for (const Rewrite& r : rewrites) {
        const std::string text = test::readBytes((data.path() / r.file).string());
        const std::string changed = std::regex_replace(text, std::regex(r.from), r.to);
        // Also fails when the new text equals the old, so a rewrite must pick a value the file
        // does not hold yet.
        EXPECT_NE(changed, text) << "fixture did not change " << r.file;
        data.write(r.file, changed);
    }
    return diver::validateData(data.dir());
}

bool reports(const std::vector<engine::DataProblem>& ps, const std::string& file,
             const std::string& reason) {
    // File and reason must match in the same problem; the file is compared by its ending, so
    // callers can leave out the folder.
    for (auto& p : ps)
        if (p.file.ends_with(file) && p.message().find(reason) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelDataCheck, TheGameDataIsValid) {
    const auto problems = diver::validateData(DIVER_DATA_DIR);
    for (auto& p : problems) ADD_FAILURE() << p.message();
}

TEST(LevelDataCheck, NamesTheLevelFileAndWhatIsMissing) {
    const std::string tagged = "\"tag\": \"Collision\"", untagged = "\"tag\": \"Untagged\"";
    auto ps = problemsWith(
        {{"prefabs/Level.json", tagged, untagged}, {"prefabs/Wall.json", tagged, untagged}});
    EXPECT_TRUE(reports(ps, "Garden04.json", "no object is tagged \"Collision\""));
    ps = problemsWith({{"levels/Garden02.json", "\"look\": \"Garden\"", "\"look\": \"Moon\""}});
    EXPECT_TRUE(reports(ps, "Garden02.json", "\"Moon\" is not a look of tables/looks.json"));
}

TEST(LevelDataCheck, EveryGoalRowHasItsSceneAndEverySceneItsRow) {
    test::DataCopy data;
    // One level saved under a new name breaks both directions at once: the row of Cliffs07 loses
    // its scene and Cliffs33 has no row.
    data.write("levels/Cliffs33.json", test::readBytes(data.dir() + "/levels/Cliffs07.json"));
    ASSERT_TRUE(data.remove("levels/Cliffs07.json"));
    const auto ps = diver::validateData(data.dir());
    EXPECT_TRUE(reports(ps, "goals.json", "the goal row has no level scene"));
    EXPECT_TRUE(reports(ps, "Cliffs33.json", "the level has no row in the goal table"));
}

TEST(LevelDataCheck, DesignStatLevelsRiseThroughAMapFromOneInTheGarden) {
    const auto ps = problemsWith({
        {"levels/Garden09.json", "\"statLevel\": 1", "\"statLevel\": 2"},
        {"levels/Harbour12.json", "\"statLevel\": [0-9]+", "\"statLevel\": 1"},
        {"levels/Ice32.json", "\"statLevel\": [0-9]+", "\"statLevel\": 13"},
    });
    EXPECT_TRUE(reports(ps, "Garden09.json", "every Garden level is 1"));
    EXPECT_TRUE(reports(ps, "Harbour12.json", "below the map's previous level"));
    EXPECT_TRUE(reports(ps, "Ice32.json", "no level needs more than 12"));
}

TEST(LevelDataCheck, TheStarBonusIsAWholeNumber) {
    // 2.5 lies inside 0 to 1000, so only the whole-number rule can reject it.
    const auto ps =
        problemsWith({{"tables/payout.json", "\"starBonus\": 20", "\"starBonus\": 2.5"}});
    EXPECT_TRUE(reports(ps, "payout.json", "starBonus: expected a whole number from 0 to 1000"));
}

TEST(LevelDataCheck, ALevelFileThatDiffersFromTheBoardTableIsReported) {
    // City07 is changed in the board table, yet the problem is reported against its level file.
    // Harbour12 stays untouched and shows that a matching level draws no such report.
    const auto ps = problemsWith({
        {"levels/Harbour13.json", "\"height\": [0-9.]+", "\"height\": 12.5"},
        {"tables/boards.json", "\"scene\": \"City07\", \"stat\": [0-9]+",
         "\"scene\": \"City07\", \"stat\": 11"},
        {"levels/Ice04.json", "\"length\": [0-9.]+", "\"length\": 5"},
    });
    EXPECT_TRUE(reports(ps, "Harbour13.json", "board.height: is 12.5, the board table"));
    EXPECT_TRUE(reports(ps, "City07.json", "statLevel: is"));
    EXPECT_TRUE(reports(ps, "Ice04.json", "board.length: is 5, the board table"));
    EXPECT_FALSE(reports(ps, "Harbour12.json", "the board table"));
}
