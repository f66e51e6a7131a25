#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runtime/Validation.h"

namespace {

namespace fs = std::filesystem;

// A private copy of the game data with one text replaced in one file.
std::string dataWith(const std::string& file, const std::string& from, const std::string& to) {
    std::string dir = (fs::temp_directory_path() / "diver-profile-check-XXXXXX").string();
    if (!mkdtemp(dir.data())) throw std::runtime_error("no temporary folder");
    fs::copy(DIVER_DATA_DIR, dir, fs::copy_options::recursive);
    std::stringstream text;
    text << std::ifstream(dir + "/" + file).rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(dir + "/" + file) << s;
    return dir;
}

bool reports(const std::string& dir, const std::string& reason) {
    bool found = false;
    for (auto& p : diver::validateData(dir)) found |= p.message().find(reason) != std::string::npos;
    fs::remove_all(dir);
    return found;
}

TEST(ProfileDataCheck, NamesPositionsAndPricesAgree) {
    EXPECT_TRUE(reports(dataWith("prefabs/OutfitList.json", "\"Outfit (65)\"", "\"Outfit (64)\""),
                        "entry at position 64 must be named \"Outfit (65)\""));
    EXPECT_TRUE(reports(dataWith("profile/UnpricedOutfits.json", "64", "640"),
                        "no outfit at position 640"));
    EXPECT_TRUE(reports(dataWith("prefabs/HatList.json", "\"price\": ", "\"price\": -"),
                        "must be above 0"));
    EXPECT_TRUE(reports(dataWith("profile/CharacterManager.json", "\"character/Hair3\", ", ""),
                        "expected 55 mesh names"));
}

}  // namespace
