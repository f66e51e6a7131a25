#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FileAnalytics.h"
#include "engine/platform/LibnotifyNotifications.h"
#include "tests/support/TempDir.h"

namespace {

std::string contents(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(FileAnalytics, AppendsEventsOnlyOnceCollectionIsOn) {
    test::TempDir dir;
    const std::string path = dir.file("state/diver/analytics.log");
    engine::MainThreadQueue queue;
    std::ostringstream log;
    engine::FileAnalytics analytics(queue, path, log);
    analytics.logEvent("chest_open", {{"type", "Menu"}});
    EXPECT_EQ(contents(path), "") << "nothing before the start-up switched collection on";

    bool checked = false;
    analytics.checkAndFixDependencies([&](engine::DependencyStatus status) {
        checked = status == engine::DependencyStatus::Available;
        analytics.setCollectionEnabled(true);
    });
    queue.drain();
    ASSERT_TRUE(checked);
    analytics.logEvent("chest_open", {{"type", "Menu"}});
    analytics.logEvent("gift_collect", {{"type", "Me\tnu\n"}});
    const std::string text = contents(path);
    EXPECT_NE(text.find("\tchest_open\ttype=Menu\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tgift_collect\ttype=Me\\tnu\\n\n"), std::string::npos) << text;

    analytics.setCollectionEnabled(false);
    analytics.logEvent("chest_open", {{"type", "Menu"}});
    EXPECT_EQ(contents(path), text);
}

TEST(FileAnalytics, TheDefaultFileIsInTheStateFolder) {
    const char* saved = std::getenv("XDG_STATE_HOME");
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(engine::FileAnalytics::defaultPath(), "/somewhere/state/diver/analytics.log");
    if (saved)
        setenv("XDG_STATE_HOME", saved, 1);
    else
        unsetenv("XDG_STATE_HOME");
}

TEST(LibnotifyNotifications, WithoutADaemonADueNotificationIsLoggedAndKeptOnDisplay) {
    // No session bus: the desktop service cannot be reached.
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    std::ostringstream log;
    {
        engine::LibnotifyNotifications notes(log);
        notes.registerChannel({"channel_id", "Default Channel", 3, "Generic notifications"});
        const auto now = std::chrono::system_clock::now();
        notes.schedule({4, "Gift reward!", "Your reward is waiting for you", "icon_small",
                        "icon_gift", now + std::chrono::minutes(30), "channel_id"});
        notes.poll(now);
        EXPECT_TRUE(notes.displayed().empty());
        notes.poll(now + std::chrono::minutes(30));
        EXPECT_EQ(notes.displayed().count(4), 1u);
        EXPECT_TRUE(notes.scheduled().empty());
        notes.cancelAllDisplayed();
        EXPECT_TRUE(notes.displayed().empty());
    }
    if (saved)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved, 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_NE(log.str().find("\"Gift reward!\": Your reward is waiting for you"), std::string::npos)
        << log.str();
}

TEST(LibnotifyNotifications, AnIconNameIsItsFileInTheDataFolderOrATheme) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "icons");
    test::writeBytes(dir.file("icons/icon_gift.png"), "png");
    std::ostringstream log;
    engine::LibnotifyNotifications notes(log, dir.path().string());
    EXPECT_EQ(notes.iconFor("icon_gift"), dir.file("icons/icon_gift.png"));
    EXPECT_EQ(notes.iconFor("dialog-information"), "dialog-information");
    EXPECT_EQ(notes.iconFor(""), "");
    EXPECT_EQ(engine::LibnotifyNotifications(log).iconFor("icon_gift"), "icon_gift");
}

}  // namespace
