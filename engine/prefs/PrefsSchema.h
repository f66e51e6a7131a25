#pragma once

#include <string>

struct sqlite3;

namespace engine {

// The schema this game writes, kept in the file's user_version. A store of an older version
// holds the same table and is brought up to it with its values.
constexpr int prefsSchemaVersion = 1;

// What an open store file holds, as this game's schema sees it.
struct PrefsSchema {
    int version = 0;
    // No table yet: a new or empty file.
    bool fresh = false;
    // Why the file is not one of this game's stores (a newer version, other tables or columns);
    // empty when it is.
    std::string foreign;
};

// SQLITE_OK, or the code of the statement that failed (sqlite3_errmsg says why).
int readPrefsSchema(sqlite3* db, PrefsSchema& schema);

}  // namespace engine
