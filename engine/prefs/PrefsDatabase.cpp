#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Why a file could not be used; caught in open(). A file locked by another process is healthy
// and must not be moved aside.
struct OpenError : std::runtime_error {
    explicit OpenError(const std::string& why, bool locked = false)
        : std::runtime_error(why), inUse(locked) {}
    bool inUse;
};

// Long enough to outlast another process's commit or checkpoint; frames never wait this long,
// because commits do not wait at all.
constexpr int openBusyTimeoutMs = 250;

// Finalizes a one-off statement however its scope is left.
struct StatementGuard {
    sqlite3_stmt* statement;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file, and the journal files that belong to it, out of the way. Returns the new name.
std::string moveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    for (int n = 1; pathExists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) throw OpenError("cannot rename it to " + aside + ": " + ec.message());
    // A stale log left next to the fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (!pathExists(from)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) fs::remove(from, ec);
    }
    return aside;
}

// What keeps this process from writing the store or its journal files; empty when nothing does.
std::string unwritable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written";
    if (access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return "the file " + file.string() + " cannot be written";
    return {};
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// False, with the reason in why, when the row does not hold a value of its type.
bool readValue(sqlite3_stmt* row, Prefs::Value& value, std::string& why) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        why = "its type is not text";
        return false;
    }
    const std::string type = columnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int") {
        const sqlite3_int64 i = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || i < INT_MIN || i > INT_MAX) {
            why = "type int but value " + columnText(row, 2) + " is not a 32-bit integer";
            return false;
        }
        value = Prefs::Value{false, static_cast<int>(i), 0.0f};
        return true;
    }
    if (type == "float") {
        if (storage != SQLITE_FLOAT) {
            why = "type float but value " + columnText(row, 2) + " is not a real number";
            return false;
        }
        value = Prefs::Value{true, 0, static_cast<float>(sqlite3_column_double(row, 2))};
        return true;
    }
    why = "type '" + type + "' is neither int nor float";
    return false;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

std::unique_ptr<PrefsDatabase> PrefsDatabase::connect(const std::string& path, Rows& rows,
                                                      bool inspectOnly) {
    sqlite3* raw = nullptr;
    // Inspecting opens read-write without create all the same: the last connection to close
    // removes the -wal and -shm files, which a read-only one would leave behind.
    const int flags = SQLITE_OPEN_READWRITE | (inspectOnly ? 0 : SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        sqlite3_close(raw);
        throw OpenError(why);
    }
    // Owned from here on, so a throw below closes the connection.
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, path));
    sqlite3_busy_timeout(raw, openBusyTimeoutMs);
    if (inspectOnly) db->exec("PRAGMA query_only=ON");
    // Reading only, before anything is written, so a bad file is moved aside untouched.
    db->checkIntegrity();
    if (inspectOnly) {
        db->load(rows);
        return db;
    }
    db->exec("PRAGMA journal_mode=WAL");
    // With WAL a commit stays atomic when the process is killed; only power loss can drop the
    // last commits, and never half of one.
    db->exec("PRAGMA synchronous=NORMAL");
    db->exec(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
        "value NOT NULL)");
    db->load(rows);
    db->begin_ = db->prepare("BEGIN IMMEDIATE");
    db->commit_ = db->prepare("COMMIT");
    db->upsert_ = db->prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    db->erase_ = db->prepare("DELETE FROM prefs WHERE key = ?1");
    db->eraseAll_ = db->prepare("DELETE FROM prefs");
    // A locked file fails the commit at once; it is tried again next frame.
    sqlite3_busy_timeout(raw, 0);
    return db;
}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {begin_, commit_, upsert_, erase_, eraseAll_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Rows& rows) {
    const fs::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            std::cerr << "prefs: cannot create the folder " << file.parent_path().string()
                      << " for " << path << ": " << ec.message()
                      << "; preferences are kept in memory only for this run\n";
            return nullptr;
        }
    }
    const bool existed = pathExists(path);
    try {
        return connect(path, rows);
    } catch (const OpenError& error) {
        rows.clear();
        if (error.inUse) {
            std::cerr << "prefs: " << path << " is in use by another process (" << error.what()
                      << "); preferences are kept in memory only for this run\n";
            return nullptr;
        }
        if (!existed) {
            std::cerr << "prefs: cannot create " << path << ": " << error.what()
                      << "; preferences are kept in memory only for this run\n";
            return nullptr;
        }
        // A store that cannot be written is not corrupt for that, and could not be moved anyway.
        if (const std::string blocked = unwritable(file); !blocked.empty()) {
            std::cerr << "prefs: " << blocked << ", so " << path << " cannot be used ("
                      << error.what() << "); preferences are kept in memory only for this run\n";
            return nullptr;
        }
        std::string aside;
        try {
            aside = moveAside(path);
        } catch (const OpenError& moveError) {
            std::cerr << "prefs: " << path << " is corrupt or unreadable (" << error.what()
                      << ") and " << moveError.what()
                      << "; preferences are kept in memory only for this run\n";
            return nullptr;
        }
        std::cerr << "prefs: " << path << " is corrupt or unreadable (" << error.what()
                  << "); moved it to " << aside << " and starting with empty preferences\n";
    }
    try {
        return connect(path, rows);
    } catch (const OpenError& error) {
        std::cerr << "prefs: cannot create a fresh " << path << ": " << error.what()
                  << "; preferences are kept in memory only for this run\n";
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
        connect(path, rows, true);
        return true;
    } catch (const OpenError& error) {
        rows.clear();
        why = std::string(error.inUse ? "is in use by another process: "
                                      : "is damaged or unreadable: ") +
              error.what();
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
    if (!problems.empty()) throw OpenError("integrity check: " + problems);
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
    const int code = sqlite3_errcode(db_);
    throw OpenError(why, code == SQLITE_BUSY || code == SQLITE_LOCKED);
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
                          const std::vector<const Rows::value_type*>& written) {
    reported_ = false;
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
            continue;
        }
        // Static binds: the key and the type names outlive the step.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value.isFloat) {
            sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
            // The double of a float is exact, and a REAL keeps a double bit for bit.
            sqlite3_bind_double(upsert_, 3, static_cast<double>(value.f));
        } else {
            sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, value.i);
        }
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
