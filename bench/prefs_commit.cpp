// The end-of-frame preferences commit of a busy frame: ten writes to a store on disk, beside the
// same ten upserts made directly in SQLite, in one transaction with the store's journal settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"

namespace {

// The order and count matter: both benchmarks index this array with 0 to 9 and write entries 5 and
// 6, Flips and GardenFlips, as floats.
const std::string keys[] = {"Coins", "Diamonds",    "Level", "LevelLength", "Highscore",
                            "Flips", "GardenFlips", "Entry", "GardenEntry", "Stars"};

// Makes a new folder for each call. An empty result means failure, with the benchmark already
// marked as skipped, so callers only have to return.
std::string freshFolder(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, which is why dir is a mutable string and
    // is itself the result.
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot create a folder in /tmp");
        return {};
    }
    return dir;
}

void commitTenWrites(benchmark::State& state) {
    const std::string dir = freshFolder(state);
    if (dir.empty()) return;
    {
        // The enclosing block destroys the store before remove_all deletes the folder it lives in.
        engine::Prefs prefs(dir + "/prefs.sqlite");
        // A store of a realistic size: a few hundred level and star keys.
        for (int n = 0; n < 400; ++n) prefs.setInt("Garden" + std::to_string(n) + "Star0", 1);
        // Commits the filler keys here, so that the first timed commit carries just its ten
        // writes.
        prefs.commit();

        int frame = 0;
        for (auto _ : state) {
            // The values follow the frame number, so each commit has new data: frame 3 stores 3
            // under Coins and 0.75 under Flips.
            ++frame;
            for (int n = 0; n < 10; ++n) {
                if (n == 5 || n == 6) {
                    prefs.setFloat(keys[n], static_cast<float>(frame) * 0.25f);
                } else {
                    prefs.setInt(keys[n], frame + n);
                }
            }
            prefs.commit();
        }
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(commitTenWrites)->Unit(benchmark::kMicrosecond);

void exec(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The anchor: the same store and the same ten rows, written with prepared statements.
void plainSqliteTenUpserts(benchmark::State& state) {
    const std::string dir = freshFolder(state);
    if (dir.empty()) return;
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/prefs.sqlite").c_str(), &db);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=NORMAL");
    exec(db,
         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
         "value NOT NULL)");
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    // Runs the shared upsert once. The value travels as a double, which holds these small integers
    // exactly, and is cast back so that SQLite stores an integer.
    auto put = [&](const std::string& key, bool isFloat, double value) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so key must live until the
        // step below. The temporary strings passed by the filling loop do.
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, isFloat ? "float" : "int", -1, SQLITE_STATIC);
        if (isFloat) {
            sqlite3_bind_double(upsert, 3, value);
        } else {
            sqlite3_bind_int64(upsert, 3, static_cast<sqlite3_int64>(value));
        }
        sqlite3_step(upsert);
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(upsert);
    };
    // One transaction round the filling, as otherwise each of the 400 inserts would commit by
    // itself.
    exec(db, "BEGIN IMMEDIATE");
    for (int n = 0; n < 400; ++n) put("Garden" + std::to_string(n) + "Star0", false, 1);
    exec(db, "COMMIT");
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    // Prepared once outside the loop, so the timing leaves out parsing the SQL.
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (int n = 0; n < 10; ++n) {
            if (n == 5 || n == 6) {
                put(keys[n], true, static_cast<float>(frame) * 0.25f);
            } else {
                put(keys[n], false, frame + n);
            }
        }
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    // Statements go before the connection: sqlite3_close refuses to close while any is left.
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(plainSqliteTenUpserts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
