#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/runtime/Validation.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game's data with one level file rewritten.
std::string dataWith(const std::string& level, const std::string& from, const std::string& to) {
    const fs::path dir = fs::temp_directory_path() / "diver-level-check";
    fs::remove_all(dir);
    fs::copy(DIVER_DATA_DIR, dir, fs::copy_options::recursive);
    const fs::path file = dir / "levels" / (level + ".json");
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const std::string changed = std::regex_replace(text.str(), std::regex(from), to);
    EXPECT_NE(changed, text.str()) << "fixture did not change " << file;
    std::ofstream(file) << changed;
    return dir.string();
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
    auto ps = diver::validateData(dataWith("Garden04", "\"tag\": \"Collision\"", "\"tag\": \"Untagged\""));
    EXPECT_TRUE(reports(ps, "Garden04.json", "no object is tagged \"Collision\""));
    ps = diver::validateData(dataWith("Garden01", "\"levelPrefab\": \"Garden1\"", "\"levelPrefab\": \"Garden2\""));
    EXPECT_TRUE(reports(ps, "Garden01.json", "VictoryMenu.levelPrefab"));
    ps = diver::validateData(dataWith("Garden02", "Garden02Vic", "Garden03Vic"));
    EXPECT_TRUE(reports(ps, "Garden02.json", "Garden02Vic: the level's goal component is missing"));
}
