#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runtime/Validation.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

void rewrite(const fs::path& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << "fixture: no \"" << from << "\" in " << file;
    s.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << s;
}

bool reports(const std::vector<engine::DataProblem>& ps, const std::string& file,
             const std::string& field, const std::string& reason) {
    for (const auto& p : ps)
        if (p.file.ends_with(file) && p.field == field &&
            p.reason.find(reason) != std::string::npos)
            return true;
    return false;
}

TEST(ServicesData, ValidateNamesEveryBrokenServiceSetting) {
    test::TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    fs::copy(DIVER_DATA_DIR, dir, fs::copy_options::recursive);
    rewrite(dir / "prefabs/ADs.json", "\"tag\": \"ADs\"", "\"tag\": \"Ads\"");
    rewrite(dir / "services/ADManager.json", "\"testBannerID\": \"test-banner\"",
            "\"testBannerID\": 7");
    rewrite(dir / "services/notifications.json", "[\"Wir vermissen dich!\", ",
            "[\"Wir vermissen dich!\", \"\"], [");
    rewrite(dir / "prefabs/Consent.json", "https://diver.example.org/terms", "javascript:alert(1)");
    const auto ps = diver::validateData(dir.string());
    std::string all;
    for (const auto& p : ps) all += p.message() + "\n";
    EXPECT_TRUE(reports(ps, "scenes/Launch.json", "tag", "must be tagged \"ADs\"")) << all;
    EXPECT_TRUE(reports(ps, "services/ADManager.json", "testBannerID", "got 7")) << all;
    EXPECT_TRUE(reports(ps, "services/notifications.json", "comeBack", "three")) << all;
    EXPECT_TRUE(reports(ps, "scenes/Menu.json", "GDPRLinks", "javascript:alert(1)")) << all;
}

// The notification settings must read cleanly for their icons to be looked at.
TEST(ServicesData, ValidateNamesANotificationIconWithoutItsFile) {
    test::TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    fs::copy(DIVER_DATA_DIR, dir, fs::copy_options::recursive);
    rewrite(dir / "services/notifications.json", "\"icon_gift\"", "\"icon_lost\"");
    const auto ps = diver::validateData(dir.string());
    EXPECT_TRUE(reports(ps, "services/notifications.json", "giftIcon", "icons/icon_lost.png"));
    EXPECT_EQ(ps.size(), 1u);
}

}  // namespace
