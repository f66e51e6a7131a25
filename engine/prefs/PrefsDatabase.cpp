#include "engine/prefs/PrefsDatabase.h"

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsRow.h"
#include "engine/prefs/PrefsSchema.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// What went wrong with a file: only a corrupt one may be moved aside, only where the game keeps
// its own store. Everything else (I/O errors, a full disk, locks, permissions) leaves it alone.
enum class Fault { corrupt, locked, schema, other };

// Why a file could not be used; caught in open().
struct OpenError : std::runtime_error {
    explicit OpenError(const std::string& why, Fault kind = Fault::other)
        : std::runtime_error(why), fault(kind) {}
    Fault fault;
    // The rows were read; only writing failed.
    bool afterRead = false;
};

Fault faultOf(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Fault::corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fault::locked;
        default:
            return Fault::other;
    }
}

// Long enough to outlast another process's commit or checkpoint; frames never wait this long,
// because commits do not wait at all.
constexpr int openBusyTimeoutMs = 250;

// Finalizes a one-off statement however its scope is left.
struct StatementGuard {
    sqlite3_stmt* statement;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

constexpr const char* playOn = "; playing on in memory, and nothing of this run will be saved";

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

std::unique_ptr<PrefsDatabase> PrefsDatabase::connect(const std::string& path, Rows& rows,
                                                      Mode mode) {
    sqlite3* raw = nullptr;
    // Inspecting opens read-write without create all the same: the last connection to close
    // removes the -wal and -shm files, which a read-only one would leave behind.
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::write) flags |= SQLITE_OPEN_CREATE;
    if (mode == Mode::read || mode == Mode::immutable) flags = SQLITE_OPEN_READONLY;
    const std::string name = mode == Mode::immutable ? prefsFileUri(path) + "?immutable=1" : path;
    if (mode == Mode::immutable) flags |= SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        const int code = raw != nullptr ? sqlite3_extended_errcode(raw) : rc;
        sqlite3_close(raw);
        throw OpenError(why, faultOf(code));
    }
    // Owned from here on, so a throw below closes the connection.
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, path));
    sqlite3_busy_timeout(raw, openBusyTimeoutMs);
    if (mode == Mode::inspect) db->exec("PRAGMA query_only=ON");
    // Reading only, before anything is written, so a bad file is moved aside untouched.
    db->checkIntegrity();
    bool fresh = false;
    const int version = db->checkSchema(fresh);
    if (!fresh) db->load(rows);
    if (mode != Mode::write) return db;
    try {
        db->prepareWrites(version);
    } catch (OpenError& error) {
        error.afterRead = true;
        throw;
    }
    // A locked file fails the commit at once; it is tried again next frame.
    sqlite3_busy_timeout(raw, 0);
    return db;
}

void PrefsDatabase::prepareWrites(int version) {
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) throw OpenError("the file cannot be written");
    exec("PRAGMA journal_mode=WAL");
    // With WAL a commit stays atomic when the process is killed; only power loss can drop the
    // last commits, and never half of one.
    exec("PRAGMA synchronous=NORMAL");
    if (version != prefsSchemaVersion) {
        // Older stores hold the same table; they only gain the version.
        exec("BEGIN IMMEDIATE");
        exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
            "value NOT NULL)");
        exec(("PRAGMA user_version=" + std::to_string(prefsSchemaVersion)).c_str());
        exec("COMMIT");
    }
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    upsert_ = prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    erase_ = prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = prepare("DELETE FROM prefs");
}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {begin_, commit_, upsert_, erase_, eraseAll_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

bool PrefsDatabase::readOnly(const std::string& path, Rows& rows, std::string& why) {
    for (const Mode mode : {Mode::read, Mode::immutable}) {
        rows.clear();
        try {
            connect(path, rows, mode);
            return true;
        } catch (const OpenError& error) {
            why = error.what();
            // A file another process holds is changing; reading it unlocked could see half a
            // commit.
            if (error.fault == Fault::locked) {
                why = "in use by another process: " + why;
                break;
            }
        }
    }
    rows.clear();
    return false;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Rows& rows,
                                                   bool ownPlace) {
    std::string why;
    const PrefsFileKind kind = prefsFileKind(path, why);
    if (kind == PrefsFileKind::unreachable) {
        std::cerr << "prefs: " << path << " cannot be reached (" << why << ")" << playOn << "\n";
        return nullptr;
    }
    if (kind == PrefsFileKind::otherFile && !ownPlace)
        throw PrefsRefused("prefs: " + path + " is not a SQLite database; nothing was changed");
    const fs::path file(path);
    if (kind == PrefsFileKind::absent && file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            std::cerr << "prefs: cannot create the folder " << file.parent_path().string()
                      << " for " << path << ": " << ec.message() << playOn << "\n";
            return nullptr;
        }
    }
    try {
        return connect(path, rows, Mode::write);
    } catch (const OpenError& error) {
        if (kind == PrefsFileKind::absent) {
            rows.clear();
            std::cerr << "prefs: cannot create " << path << ": " << error.what() << playOn << "\n";
            return nullptr;
        }
        if (!error.afterRead && error.fault == Fault::schema)
            throw PrefsRefused("prefs: " + path + " is a database of another schema (" +
                               error.what() + "); nothing was changed");
        if (!error.afterRead && error.fault == Fault::corrupt && !ownPlace)
            throw PrefsRefused("prefs: " + path + " is damaged (" + std::string(error.what()) +
                               "); nothing was changed");
        if (error.afterRead || error.fault != Fault::corrupt) {
            std::string reason = prefsUnwritable(path);
            if (reason.empty()) reason = error.what();
            if (error.afterRead || readOnly(path, rows, why)) {
                std::cerr << "prefs: " << path << " cannot be written (" << reason
                          << "); playing on in memory from what it holds, and nothing of this run "
                             "will be saved\n";
            } else {
                std::cerr << "prefs: " << path << " cannot be read (" << why
                          << "); playing on in memory with empty preferences, and nothing of "
                             "this run will be saved\n";
            }
            return nullptr;
        }
        rows.clear();
        std::string aside;
        try {
            aside = movePrefsAside(path);
        } catch (const std::runtime_error& moveError) {
            std::cerr << "prefs: " << path << " is corrupt (" << error.what() << ") and "
                      << moveError.what() << playOn << "\n";
            return nullptr;
        }
        std::cerr << "prefs: " << path << " is corrupt (" << error.what() << "); moved it to "
                  << aside << " and starting with empty preferences\n";
    }
    try {
        return connect(path, rows, Mode::write);
    } catch (const OpenError& error) {
        rows.clear();
        std::cerr << "prefs: cannot create a fresh " << path << ": " << error.what() << playOn
                  << "\n";
        return nullptr;
    }
}

bool PrefsDatabase::inspect(const std::string& path, Rows& rows, std::string& why) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        why = "does not exist";
        return false;
    }
    if (ec) {
        why = "cannot be reached: " + ec.message();
        return false;
    }
    if (!fs::is_regular_file(status)) {
        why = "is not a file";
        return false;
    }
    try {
        connect(path, rows, Mode::inspect);
        return true;
    } catch (const OpenError& error) {
        rows.clear();
        const char* what = error.fault == Fault::locked   ? "is in use by another process: "
                           : error.fault == Fault::schema ? "is a database of another schema: "
                                                          : "is damaged or unreadable: ";
        why = what + std::string(error.what());
        return false;
    }
}

void PrefsDatabase::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return;
    std::string why = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    fail(why);
}

void PrefsDatabase::checkIntegrity() {
    sqlite3_stmt* check = prepare("PRAGMA integrity_check");
    const StatementGuard guard{check};
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const std::string line = columnText(check, 0);
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
    }
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_));
    if (!problems.empty()) throw OpenError("integrity check: " + problems, Fault::corrupt);
}

int PrefsDatabase::checkSchema(bool& fresh) {
    PrefsSchema schema;
    if (readPrefsSchema(db_, schema) != SQLITE_OK) fail(sqlite3_errmsg(db_));
    if (!schema.foreign.empty()) throw OpenError(schema.foreign, Fault::schema);
    fresh = schema.fresh;
    return schema.version;
}

void PrefsDatabase::load(Rows& rows) {
    sqlite3_stmt* select = prepare("SELECT key, type, value FROM prefs");
    const StatementGuard guard{select};
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // One odd row is not worth losing the rest of the progress over.
        // The type is read before the text: reading a blob as text would make it look like text.
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            std::cerr << "prefs: " << path_ << ": ignoring a row whose key is not text\n";
            continue;
        }
        const std::string key = columnText(select, 0);
        Prefs::Value value{};
        std::string why;
        if (readValue(select, value, why)) {
            rows[key] = value;
            continue;
        }
        std::cerr << "prefs: " << path_ << ": ignoring key '" << key << "': " << why << "\n";
    }
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_));
}

sqlite3_stmt* PrefsDatabase::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        fail(sqlite3_errmsg(db_));
    }
    return statement;
}

void PrefsDatabase::fail(const std::string& why) {
    throw OpenError(why, faultOf(sqlite3_extended_errcode(db_)));
}

bool PrefsDatabase::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void PrefsDatabase::report(const std::string& message) {
    reported_ = true;
    // Once per failure, not once per frame.
    if (message == lastReport_) return;
    lastReport_ = message;
    std::cerr << "prefs: " << path_ << ": " << message << "\n";
}

bool PrefsDatabase::write(bool clearAll, const std::set<std::string>& deleted,
                          const std::vector<const Rows::value_type*>& written, int& dropped) {
    reported_ = false;
    dropped = 0;
    bool ok = run(begin_) && (!clearAll || run(eraseAll_));
    for (auto key = deleted.begin(); ok && key != deleted.end(); ++key) {
        sqlite3_bind_text(erase_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        ok = run(erase_);
    }
    for (auto row = written.begin(); ok && row != written.end(); ++row) {
        const auto& [key, value] = **row;
        if (value.isFloat && std::isnan(value.f)) {
            // SQLite reads a NaN as NULL; the rest of the frame must still be saved.
            report("key '" + key + "' holds NaN, which cannot be stored; not saved");
            ++dropped;
            continue;
        }
        bindRow(upsert_, key, value);
        ok = run(upsert_);
    }
    ok = ok && run(commit_);
    if (!ok) {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        report("could not save this frame's preferences (" + lastError_ + "); will try again");
        return false;
    }
    if (!reported_) lastReport_.clear();
    return true;
}

}  // namespace engine
