#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/SystemdTimerNotifications.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SystemdTimerNotifications;

// Recording stand-ins for systemd-run and systemctl first on PATH: each call is one line of its
// arguments, separated by "|". systemctl answers `exitCode`.
class SystemdTimers : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        kept_ = path ? std::optional<std::string>(path) : std::nullopt;
        standIn("systemd-run", 0);
        standIn("systemctl", 0);
        setenv("PATH", (dir.path().string() + ":" + kept_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    void TearDown() override {
        if (kept_)
            setenv("PATH", kept_->c_str(), 1);
        else
            unsetenv("PATH");
    }
    void standIn(const std::string& name, int exitCode) {
        const auto file = dir.path() / name;
        std::ofstream(file) << "#!/bin/sh\n{ printf '%s' \"" << name
                            << "\"; for a in \"$@\"; do printf '|%s' \"$a\"; done; echo; } >> \""
                            << (dir.path() / "calls").string() << "\"\nexit " << exitCode << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        std::ifstream in(dir.path() / "calls");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        std::filesystem::remove(dir.path() / "calls");
        return out;
    }
    static engine::Notification gift(std::chrono::system_clock::time_point at) {
        engine::Notification n;
        n.id = 4;
        n.title = "Gift reward!";
        n.text = "Your reward is waiting for you; $(not run)";
        n.largeIcon = "icon_gift";
        n.fireTime = at;
        n.channel = "channel_id";
        return n;
    }

    test::TempDir dir;
    std::ostringstream log;
    std::optional<std::string> kept_;
};

TEST_F(SystemdTimers, AReachableManagerTakesEachReminderAsATimerAndCancelsItByName) {
    ASSERT_TRUE(SystemdTimerNotifications::reachable());
    EXPECT_EQ(calls(), std::vector<std::string>{"systemctl|--user|show-environment"});

    SystemdTimerNotifications timers(log);
    timers.registerChannel({"channel_id", "Default Channel", 3, ""});
    const auto at = *engine::parseDateTime("2025-03-01T12:30:00");
    timers.schedule(gift(at));
    EXPECT_EQ(calls(),
              (std::vector<std::string>{
                  "systemctl|--user|stop|diver-reminder-4.timer",
                  "systemd-run|--user|--quiet|--collect|--unit=diver-reminder-4|"
                  "--on-calendar=2025-03-01 12:30:00 UTC|--timer-property=AccuracySec=1s|--|"
                  "notify-send|--icon|icon_gift|--|Gift reward!|"
                  "Your reward is waiting for you; $(not run)"}));

    timers.schedule(gift(at));  // the same moment again, as every tick of the countdown asks
    EXPECT_TRUE(calls().empty());
    timers.schedule(gift(at - std::chrono::minutes(30)));
    const auto moved = calls();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(moved[1].find("--on-calendar=2025-03-01 12:00:00 UTC"), std::string::npos);

    timers.cancelScheduled(4);
    timers.cancelScheduled(4);
    timers.cancelScheduled(1);  // an earlier run may have left it
    EXPECT_EQ(calls(), (std::vector<std::string>{"systemctl|--user|stop|diver-reminder-4.timer",
                                                 "systemctl|--user|stop|diver-reminder-1.timer"}));
    timers.cancelAllScheduled();
    timers.cancelAllScheduled();
    EXPECT_EQ(calls(), std::vector<std::string>{"systemctl|--user|stop|diver-reminder-*.timer"});
}

TEST_F(SystemdTimers, WithoutAManagerTheGameKeepsItsOwnReminders) {
    standIn("systemctl", 1);
    EXPECT_FALSE(SystemdTimerNotifications::reachable());
    setenv("PATH", dir.file("empty").c_str(), 1);  // no systemctl at all
    EXPECT_FALSE(SystemdTimerNotifications::reachable());
}

TEST_F(SystemdTimers, ARefusedTimerIsLoggedAndAReminderOnAnUnknownChannelIsRefused) {
    standIn("systemd-run", 1);
    SystemdTimerNotifications timers(log);
    timers.schedule(gift(*engine::parseDateTime("2025-03-01T12:30:00")));
    EXPECT_TRUE(calls().empty());
    timers.registerChannel({"channel_id", "Default Channel", 3, ""});
    timers.schedule(gift(*engine::parseDateTime("2025-03-01T12:30:00")));
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_NE(log.str().find("systemd-run refused reminder 4"), std::string::npos) << log.str();
    // Refused, it holds nothing: the same reminder is asked for again.
    timers.schedule(gift(*engine::parseDateTime("2025-03-01T12:30:00")));
    EXPECT_EQ(calls().size(), 1u);
}

}  // namespace
