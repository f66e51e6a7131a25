#include "engine/platform/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        notifications.registerChannel(
            {"channel_id", "Default Channel", 3, "Generic notifications"});
    }

    void schedule(int id, const std::string& title, Clock::duration in,
                  const std::string& channel = "channel_id") {
        notifications.schedule({id, title, title + " text", "icon_small", "", now + in, channel});
    }

    // The log since the last call.
    std::string written() {
        std::string text = out.str();
        out.str("");
        return text;
    }

    std::ostringstream out;
    DesktopNotifications notifications{out};
    Clock::time_point now = Clock::time_point{} + 1'700'000'000s;
};

TEST_F(DesktopNotificationsTest, WritesWhatFellDueEarliestFirstAndKeepsItOnDisplay) {
    schedule(1, "Come back!", 24h);
    schedule(2, "Customize your character!", 48h);
    schedule(4, "Gift reward!", 30min);
    schedule(4, "Gift again!", 10min);  // replaces the one with the same id
    schedule(3, "Lost", 1min, "no_such_channel");
    EXPECT_NE(written().find("channel 'no_such_channel' is not registered"), std::string::npos);
    notifications.cancelScheduled(2);

    notifications.poll(now + 10min - 1s);
    EXPECT_EQ(written(), "");

    notifications.poll(now + 10min);
    EXPECT_EQ(written(), "notifications: [channel_id] #4 \"Gift again!\": Gift again! text\n");
    EXPECT_EQ(notifications.displayed().count(4), 1u);
    EXPECT_EQ(notifications.scheduled().count(4), 0u);

    // Both fall due in one poll: the earlier fire time is written first, whatever the ids.
    schedule(9, "Nine", 2h);
    schedule(8, "Eight", 3h);
    notifications.poll(now + 100h);
    std::string text = written();
    auto nine = text.find("#9"), eight = text.find("#8"), one = text.find("#1");
    ASSERT_NE(nine, std::string::npos) << text;
    EXPECT_LT(nine, eight);
    EXPECT_LT(eight, one);
    EXPECT_EQ(text.find("#2"), std::string::npos) << "a cancelled notification was shown";
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_EQ(notifications.displayed().size(), 4u);

    notifications.cancelAllDisplayed();
    EXPECT_TRUE(notifications.displayed().empty());
    notifications.poll(now + 200h);
    EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace engine
