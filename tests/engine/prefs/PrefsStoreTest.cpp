// What the store writes reaches the file exactly, once, and in whole frames.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/PrefsStoreFixture.h"

namespace {

using engine::Prefs;
using prefstest::PrefsStore;
using prefstest::RawDb;

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST_F(PrefsStore, ValuesRoundTripExactlyThroughTheFile) {
    float accumulated = 0.0f;
    for (int n = 0; n < 1000; ++n) accumulated += 0.005f;
    const float floats[] = {0.1f,
                            accumulated,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min() / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            16777216.0f,
                            3.0f};
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 16777217};
    {
        Prefs prefs(path);
        for (std::size_t n = 0; n < std::size(floats); ++n) {
            prefs.setFloat("f" + std::to_string(n), floats[n]);
        }
        for (std::size_t n = 0; n < std::size(ints); ++n) {
            prefs.setInt("i" + std::to_string(n), ints[n]);
        }
        prefs.commit();
    }
    Prefs reopened(path);
    EXPECT_EQ(reopened.values().size(), std::size(floats) + std::size(ints));
    for (std::size_t n = 0; n < std::size(floats); ++n) {
        const std::string key = "f" + std::to_string(n);
        EXPECT_EQ(bits(reopened.getFloat(key, 99.0f)), bits(floats[n])) << key;
    }
    for (std::size_t n = 0; n < std::size(ints); ++n) {
        const std::string key = "i" + std::to_string(n);
        EXPECT_EQ(reopened.getInt(key, 99), ints[n]) << key;
    }

    RawDb raw(path);
    EXPECT_EQ(raw.column("SELECT type || ':' || typeof(value) FROM prefs WHERE key IN ('f2', 'i3') "
                         "ORDER BY key"),
              (std::vector<std::string>{"float:real", "int:integer"}));
}

TEST_F(PrefsStore, DestructorCommitsWhatIsPending) {
    {
        Prefs prefs(path);
        prefs.setInt("Coins", 5);
    }
    EXPECT_EQ(Prefs(path).getInt("Coins"), 5);
}

TEST_F(PrefsStore, DeletesAndTypeChangesReachTheFile) {
    {
        Prefs prefs(path);
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setFloat("c", 3.0f);
        prefs.commit();
        prefs.deleteKey("a");
        prefs.setInt("c", 4);
        prefs.commit();
    }
    {
        Prefs prefs(path);
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.getInt("b"), 2);
        EXPECT_EQ(prefs.getInt("c"), 4);
        // Cleared and refilled within one frame: only the refill survives.
        prefs.deleteAll();
        prefs.setInt("d", 5);
    }
    Prefs prefs(path);
    ASSERT_EQ(prefs.values().size(), 1u);
    EXPECT_EQ(prefs.getInt("d"), 5);
}

TEST_F(PrefsStore, ACommitBlockedByAnotherWriterIsSavedLaterWithWhatChangedMeanwhile) {
    Prefs prefs(path);
    prefs.setInt("gone", 1);
    prefs.setInt("kept", 1);
    prefs.commit();

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    prefs.setInt("kept", 2);
    prefs.setInt("fresh", 3);
    prefs.setInt("gone", 2);
    prefs.commit();
    // Keys written in the blocked frame, then deleted, rewritten or written many times over.
    prefs.deleteKey("gone");
    prefs.deleteKey("fresh");
    prefs.setInt("fresh", 4);
    for (int n = 0; n < 100; ++n) prefs.addInt("kept", 1);
    prefs.commit();
    // A retry of a frame that wrote nothing new loses nothing of its own.
    prefs.commit();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(prefs.unsavedFrames(), 2);
    EXPECT_EQ(prefs.unsavedReport(), "prefs: 2 frames of preferences not saved to " + path);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_NE(message.find("could not save this frame's preferences"), std::string::npos)
        << message;

    prefs.commit();
    EXPECT_EQ(prefs.unsavedFrames(), 0);
    EXPECT_EQ(RawDb(path).column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"fresh=4", "kept=102"}));
}

TEST_F(PrefsStore, CommitWithNothingPendingTouchesNothing) {
    Prefs prefs(path);
    prefs.setInt("a", 1);
    prefs.commit();

    sqlite3* watcher = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &watcher), SQLITE_OK);
    // data_version moves when another connection commits.
    const auto version = [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &statement, nullptr);
        sqlite3_step(statement);
        const int v = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return v;
    };
    const int before = version();
    prefs.commit();
    prefs.deleteKey("missing");
    prefs.commit();
    EXPECT_EQ(version(), before);
    prefs.setInt("a", 2);
    prefs.commit();
    EXPECT_NE(version(), before);
    sqlite3_close(watcher);
}

TEST_F(PrefsStore, KeysAreStoredVerbatim) {
    const std::string keys[] = {
        "it's",       "\"quoted\"", "'); DROP TABLE prefs; --",     "a' OR '1'='1",
        "%_*?",       "",           std::string("nul\0inside", 10), "\xc3\xbcml\xc3\xa4ut",
        "  spaced  ",
    };
    {
        Prefs prefs(path);
        for (std::size_t n = 0; n < std::size(keys); ++n) {
            prefs.setInt(keys[n], static_cast<int>(n) + 1);
        }
        prefs.commit();
        prefs.deleteKey("a' OR '1'='1");
        prefs.commit();
    }
    Prefs prefs(path);
    EXPECT_EQ(prefs.values().size(), std::size(keys) - 1);
    for (std::size_t n = 0; n < std::size(keys); ++n) {
        if (keys[n] == "a' OR '1'='1") continue;
        EXPECT_EQ(prefs.getInt(keys[n]), static_cast<int>(n) + 1) << "key [" << keys[n] << "]";
    }
    EXPECT_FALSE(prefs.hasKey("nul"));
}

TEST_F(PrefsStore, NanIsNotStoredButDoesNotBlockTheFrame) {
    testing::internal::CaptureStderr();
    {
        Prefs prefs(path);
        prefs.setFloat("bad", std::numeric_limits<float>::quiet_NaN());
        prefs.setInt("good", 1);
        prefs.commit();
        // A lost frame, and a later frame that saves does not bring it back.
        EXPECT_EQ(prefs.unsavedFrames(), 1);
        prefs.setInt("good", 2);
        prefs.commit();
        EXPECT_EQ(prefs.unsavedFrames(), 1);
        EXPECT_NE(prefs.unsavedReport().find("1 frame of preferences not saved"),
                  std::string::npos);
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("'bad'"), std::string::npos) << message;
    Prefs prefs(path);
    EXPECT_EQ(prefs.getInt("good"), 2);
    EXPECT_FALSE(prefs.hasKey("bad"));
}

}  // namespace
