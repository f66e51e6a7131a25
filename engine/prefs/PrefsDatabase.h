#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a Prefs: table prefs(key, type, value), WAL journal, so a killed
// process leaves whole transactions only.
class PrefsDatabase {
  public:
    using Rows = std::map<std::string, Prefs::Value>;

    // Opens or creates the file and loads its rows. Only where ownPlace, a file SQLite reports as
    // malformed or not a database is renamed to <path>.corrupt-<time> and replaced by an empty
    // one; elsewhere it is refused. nullptr when the file cannot be written: the rows are what
    // could be read, and stderr says why once. Throws PrefsRefused for what it must not touch.
    static std::unique_ptr<PrefsDatabase> open(const std::string& path, Rows& rows, bool ownPlace);

    // Reads the rows of an existing store and changes nothing on disk: no folder, no file, no
    // move aside. False, with the reason in why, when the store is missing, unreadable or damaged.
    static bool inspect(const std::string& path, Rows& rows, std::string& why);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: everything first when clearAll, then the deleted keys, then the written
    // rows, each once. False, with nothing written, when the transaction failed. `dropped` is
    // how many rows held a value the file cannot keep (NaN) and were left out.
    bool write(bool clearAll, const std::set<std::string>& deleted,
               const std::vector<const Rows::value_type*>& written, int& dropped);

  private:
    // How a connection is opened: to write, to read, to read a file that cannot be locked (a
    // read-only folder leaves no room for the journal's index), or to inspect without changes.
    enum class Mode { write, read, immutable, inspect };

    PrefsDatabase(sqlite3* db, std::string path);
    // One connection with the rows loaded; throws when the file is unusable.
    static std::unique_ptr<PrefsDatabase> connect(const std::string& path, Rows& rows, Mode mode);
    // The rows of a file that cannot be written; false, with the reason in why, when none could
    // be read either.
    static bool readOnly(const std::string& path, Rows& rows, std::string& why);

    [[noreturn]] void fail(const std::string& why);
    void exec(const char* sql);
    void checkIntegrity();
    // The file's schema version, and in fresh whether it holds no table yet; throws when its
    // tables are not this store's.
    int checkSchema(bool& fresh);
    void prepareWrites(int version);
    void load(Rows& rows);
    sqlite3_stmt* prepare(const char* sql);
    bool run(sqlite3_stmt* statement);
    void report(const std::string& message);

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::string lastError_;
    std::string lastReport_;
    bool reported_ = false;
};

}  // namespace engine
