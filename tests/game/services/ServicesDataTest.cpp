/*
 * Breaks settings in a copy of the game's data and checks that validation names the file, the
 * field and the reason. The first test plants several mistakes and expects them all from one pass,
 * while the second plants one and expects no other report.
 */
#include <gtest/gtest.h>

#include "app/runtime/Validation.h"
#include "tests/support/DataCopy.h"

namespace {

// One problem has to match in all three parts. The file is compared by its ending because the
// copy's directory comes before it, and the reason by a fragment, which leaves the rest of its
// wording free.
bool reports(const std::vector<engine::DataProblem>& ps, const std::string& file,
             const std::string& field, const std::string& reason) {
    for (const auto& p : ps)
        if (p.file.ends_with(file) && p.field == field &&
            p.reason.find(reason) != std::string::npos)
            return true;
    return false;
}

TEST(ServicesData, ValidateNamesEveryBrokenServiceSetting) {
    test::DataCopy data;
    // Broken in the prefab but reported for scenes/Launch.json; in the same way the Consent
    // prefab's mistake shows up under scenes/Menu.json.
    data.replace("prefabs/ADs.json", "\"tag\": \"ADs\"", "\"tag\": \"Ads\"");
    data.replace("services/ADManager.json", "\"testBannerID\": \"test-banner\"",
                 "\"testBannerID\": 7");
    // Closes the pair early and opens another, so the list has one entry too many and the check
    // for three reports it.
    data.replace("services/notifications.json", "[\"Wir vermissen dich!\", ",
                 "[\"Wir vermissen dich!\", \"\"], [");
    data.replace("prefabs/Consent.json", "\"page\": \"termsAndConditions\"", "\"page\": \"terms\"");
    data.replace("menu/settings.json", "https://diver.example/privacy", "javascript:alert(1)");
    const auto ps = diver::validateData(data.dir());
    std::string all;
    for (const auto& p : ps) all += p.message() + "\n";
    EXPECT_TRUE(reports(ps, "scenes/Launch.json", "tag", "must be tagged \"ADs\"")) << all;
    EXPECT_TRUE(reports(ps, "services/ADManager.json", "testBannerID", "got 7")) << all;
    EXPECT_TRUE(reports(ps, "services/notifications.json", "comeBack", "three")) << all;
    EXPECT_TRUE(reports(ps, "scenes/Menu.json", "GDPRLinks.page", "got \"terms\"")) << all;
    EXPECT_TRUE(reports(ps, "menu/settings.json", "privacyPolicy", "http or https")) << all;
}

// The notification settings must read cleanly for their icons to be looked at.
TEST(ServicesData, ValidateNamesANotificationIconWithoutItsFile) {
    test::DataCopy data;
    data.replace("services/notifications.json", "\"icon_gift\"", "\"icon_lost\"");
    const auto ps = diver::validateData(data.dir());
    EXPECT_TRUE(reports(ps, "services/notifications.json", "giftIcon", "icons/icon_lost.png"));
    // Proves that the missing icon causes no follow-up problems.
    EXPECT_EQ(ps.size(), 1u);
}

}  // namespace
