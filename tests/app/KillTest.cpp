// A run killed with SIGKILL at any moment, mid-commit too, leaves a store that opens, passes
// SQLite's integrity check and holds whole frames only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// So many keys that the one frame writing them takes a while to commit.
constexpr int keyCount = 3000;

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Starts a long run that sets every key to value in its first frame.
pid_t startRun(const fs::path& data, const std::string& store, int value) {
    std::vector<std::string> args{std::string(DIVER_BIN_DIR) + "/diver",
                                  "run",
                                  "--data",
                                  data.string(),
                                  "--scene",
                                  "A",
                                  "--prefs",
                                  store,
                                  "--frames",
                                  "5000000"};
    for (int k = 0; k < keyCount; ++k) {
        args.push_back("--set");
        args.push_back("K" + std::to_string(k) + "=" + std::to_string(value));
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The values of the K keys, read straight from the file after the integrity check.
std::map<int, int> readStore(const std::string& store) {
    std::map<int, int> counts;  // value -> how many keys hold it
    if (!fs::exists(store)) return counts;  // killed before the store was made
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key LIKE 'K%'", -1, &rows, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) ++counts[sqlite3_column_int(rows, 0)];
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return counts;
}

}  // namespace

TEST(KillTest, AKilledRunLeavesWholeFramesOnly) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "scenes");
    test::writeBytes((data / "scenes" / "A.json").string(), R"({"objects": []})");
    const std::string store = dir.file("prefs.sqlite");
    const std::string wal = store + "-wal";

    // When each kill comes: at once, while the log grows (mid-commit), and a little later.
    enum class Moment { AtOnce, MidCommit, After };
    const std::vector<std::pair<Moment, int>> kills = {
        {Moment::AtOnce, 0}, {Moment::MidCommit, 0}, {Moment::After, 20}, {Moment::MidCommit, 0},
        {Moment::After, 60}, {Moment::MidCommit, 0}, {Moment::AtOnce, 0}, {Moment::After, 150},
    };
    int last = -1;  // the value of the last whole frame seen
    for (size_t run = 0; run < kills.size(); ++run) {
        const int value = static_cast<int>(run);
        SCOPED_TRACE("run " + std::to_string(run));
        const auto before = sizeOf(wal);
        const pid_t pid = startRun(data, store, value);
        const auto start = std::chrono::steady_clock::now();
        const auto bound = start + std::chrono::seconds(5);
        switch (kills[run].first) {
            case Moment::AtOnce:
                break;
            case Moment::MidCommit:
                while (sizeOf(wal) == before && std::chrono::steady_clock::now() < bound)
                    std::this_thread::yield();
                break;
            case Moment::After:
                std::this_thread::sleep_for(std::chrono::milliseconds(kills[run].second));
                break;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const auto counts = readStore(store);
        if (counts.empty()) {
            EXPECT_EQ(last, -1) << "a whole frame was lost";
            continue;
        }
        ASSERT_EQ(counts.size(), 1u) << "keys from two frames: half a frame was kept";
        EXPECT_EQ(counts.begin()->second, keyCount);
        EXPECT_TRUE(counts.begin()->first == value || counts.begin()->first == last)
            << counts.begin()->first;
        last = counts.begin()->first;
    }
    // The game opens it as it is.
    testing::internal::CaptureStderr();
    engine::Prefs prefs(store);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (last >= 0) {
        EXPECT_EQ(prefs.getInt("K0", -1), last);
    }
}
