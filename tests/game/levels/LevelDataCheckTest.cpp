#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/runtime/Validation.h"

namespace fs = std::filesystem;

namespace {

struct Rewrite {
    std::string file;  // "levels/Garden04.json"
    std::string from, to;
};

// A copy of the game's data with some files rewritten.
std::string dataWithFiles(const std::vector<Rewrite>& rewrites) {
    const fs::path dir = fs::temp_directory_path() / ("diver-level-check-" + std::to_string(getpid()));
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
    return dir.string();
}

std::string dataWith(const std::string& level, const std::string& from, const std::string& to) {
    return dataWithFiles({{"levels/" + level + ".json", from, to}});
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
    auto ps = diver::validateData(dataWithFiles(
        {{"prefabs/Level.json", tagged, untagged}, {"levels/Garden04.json", tagged, untagged}}));
    EXPECT_TRUE(reports(ps, "Garden04.json", "no object is tagged \"Collision\""));
    ps = diver::validateData(
        dataWith("Garden01", "\"levelPrefab\": \"Garden1\"", "\"levelPrefab\": \"Garden2\""));
    EXPECT_TRUE(reports(ps, "Garden01.json", "VictoryMenu.levelPrefab"));
    ps = diver::validateData(dataWith("Garden02", "Garden02Vic", "Garden03Vic"));
    EXPECT_TRUE(reports(ps, "Garden02.json", "Garden02Vic: the level's goal component is missing"));
}
