#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "app/runtime/Validation.h"

namespace fs = std::filesystem;

namespace {

struct Rewrite {
    std::string file;  // "levels/Garden04.json"
    std::string from, to;
};

// A copy of the game's data with some files rewritten.
fs::path dataWithFiles(const std::vector<Rewrite>& rewrites) {
    const fs::path dir =
        fs::temp_directory_path() / ("diver-level-check-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(DIVER_DATA_DIR, dir, fs::copy_options::recursive);
    for (const Rewrite& r : rewrites) {
        const fs::path file = dir / r.file;
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        const std::string changed = std::regex_replace(text.str(), std::regex(r.from), r.to);
        EXPECT_NE(changed, text.str()) << "fixture did not change " << file;
        std::ofstream(file) << changed;
    }
    return dir;
}

std::string dataWith(const std::string& level, const std::string& from, const std::string& to) {
    return dataWithFiles({{"levels/" + level + ".json", from, to}}).string();
}

bool reports(const std::vector<engine::DataProblem>& ps, const std::string& file,
             const std::string& reason) {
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
    auto ps = diver::validateData(dataWithFiles({{"prefabs/Level.json", tagged, untagged},
                                                 {"prefabs/Wall.json", tagged, untagged}})
                                      .string());
    EXPECT_TRUE(reports(ps, "Garden04.json", "no object is tagged \"Collision\""));
    ps = diver::validateData(dataWith("Garden02", "\"look\": \"Garden\"", "\"look\": \"Moon\""));
    EXPECT_TRUE(reports(ps, "Garden02.json", "\"Moon\" is not a look of tables/looks.json"));
}

TEST(LevelDataCheck, EveryGoalRowHasItsSceneAndEverySceneItsRow) {
    const fs::path dir = dataWithFiles({});
    fs::rename(dir / "levels" / "Cliffs07.json", dir / "levels" / "Cliffs33.json");
    const auto ps = diver::validateData(dir.string());
    EXPECT_TRUE(reports(ps, "goals.json", "the goal row has no level scene"));
    EXPECT_TRUE(reports(ps, "Cliffs33.json", "the level has no row in the goal table"));
}

TEST(LevelDataCheck, DesignStatLevelsRiseThroughAMapFromOneInTheGarden) {
    const auto ps = diver::validateData(
        dataWithFiles({
                          {"levels/Garden09.json", "\"statLevel\": 1", "\"statLevel\": 2"},
                          {"levels/Harbour12.json", "\"statLevel\": [0-9]+", "\"statLevel\": 1"},
                          {"levels/Ice32.json", "\"statLevel\": [0-9]+", "\"statLevel\": 13"},
                      })
            .string());
    EXPECT_TRUE(reports(ps, "Garden09.json", "every Garden level is 1"));
    EXPECT_TRUE(reports(ps, "Harbour12.json", "below the map's previous level"));
    EXPECT_TRUE(reports(ps, "Ice32.json", "no level needs more than 12"));
}

TEST(LevelDataCheck, TheStarBonusIsAWholeNumber) {
    const auto ps = diver::validateData(
        dataWithFiles({{"tables/payout.json", "\"starBonus\": 20", "\"starBonus\": 2.5"}})
            .string());
    EXPECT_TRUE(reports(ps, "payout.json", "starBonus: expected a whole number of 0 or more"));
}
