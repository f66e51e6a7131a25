/*
 * Decides whether an open database is this game's store, by its version number, table names and
 * column names. Three queries fill three lists first, and the verdict is then drawn from the lists
 * alone. A failed query returns its SQLite code, whereas a database of another shape still returns
 * SQLITE_OK and gives its reason in foreign.
 */
#include "engine/prefs/PrefsSchema.h"

#include <sqlite3.h>

#include <vector>

namespace engine {

namespace {

// The first column of every row, as text; SQLITE_DONE when all were read.
int column(sqlite3* db, const char* sql, std::vector<std::string>& into) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    // A failed prepare leaves select null, so there is nothing to finalize.
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(select, 0);
        into.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(select);
    return rc;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace

int readPrefsSchema(sqlite3* db, PrefsSchema& schema) {
    std::vector<std::string> version, tables, columns;
    // A missing prefs table yields no column rows rather than an error, so a new file passes all
    // three queries. SQLite's own tables, such as sqlite_sequence, are filtered out and do not
    // make a file foreign.
    for (auto [sql, into] : {std::pair{"PRAGMA user_version", &version},
                             std::pair{"SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "name NOT LIKE 'sqlite%' ORDER BY name",
                                       &tables},
                             std::pair{"SELECT name FROM pragma_table_info('prefs')", &columns}}) {
        if (const int rc = column(db, sql, *into); rc != SQLITE_DONE) return rc;
    }
    schema.version = version.empty() ? 0 : std::stoi(version[0]);
    schema.fresh = tables.empty();
    // The version is judged first, so a newer store is reported by its number even if its tables
    // differ too. foreign is assigned on a mismatch and never cleared, so schema should come in
    // newly made.
    if (schema.version > prefsSchemaVersion || schema.version < 0) {
        schema.foreign = "schema version " + std::to_string(schema.version) +
                         ", this game writes " + std::to_string(prefsSchemaVersion);
    } else if (!schema.fresh && tables != std::vector<std::string>{"prefs"}) {
        // Tables prefs and scores, for example, give "tables prefs, scores".
        schema.foreign = "tables " + joined(tables);
    } else if (!schema.fresh && columns != std::vector<std::string>{"key", "type", "value"}) {
        schema.foreign = "table prefs has the columns " + joined(columns);
    }
    return SQLITE_OK;
}

}  // namespace engine
