#pragma once

#include <string>

#include "engine/prefs/Prefs.h"

struct sqlite3_stmt;

namespace engine {

// One row of the prefs table (key, type, value) as SQLite reads and binds it.

// A text column as it is stored; empty for NULL.
std::string columnText(sqlite3_stmt* statement, int column);
// The typed value of a row's type and value columns (1 and 2). False, with the reason in why,
// when the row does not hold a value of its type.
bool readValue(sqlite3_stmt* row, Prefs::Value& value, std::string& why);
// Binds key, type name and value to parameters 1 to 3. Static binds: the key must outlive the
// statement's step.
void bindRow(sqlite3_stmt* statement, const std::string& key, const Prefs::Value& value);

}  // namespace engine
