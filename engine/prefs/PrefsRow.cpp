/*
 * Translates between a row of the prefs table and a typed value, in both directions. Reading
 * trusts neither the type name nor the stored value alone: the two must agree, or the row is
 * turned down with a reason. Binding writes the pairs that reading accepts, INTEGER under int and
 * REAL under float.
 */
#include "engine/prefs/PrefsRow.h"

#include <sqlite3.h>

#include <climits>

namespace engine {

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because the fetch may convert the value and so change
    // the byte count. Taking the length from SQLite keeps zero bytes inside the text.
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool readValue(sqlite3_stmt* row, Prefs::Value& value, std::string& why) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        why = "its type is not text";
        return false;
    }
    const std::string type = columnText(row, 1);
    // Taken before any columnText call on this column: after a conversion SQLite no longer defines
    // what the column type is.
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int") {
        // Read as 64 bits so that an oversized number is seen, not truncated: 2147483647 passes,
        // 2147483648 is refused. A REAL 3.0 is refused too, by its storage class.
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

void bindRow(sqlite3_stmt* statement, const std::string& key, const Prefs::Value& value) {
    // Static binds: the key and the type names outlive the step.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // SQLite binds a NaN as NULL, which readValue would turn down as not a real number.
    if (value.isFloat) {
        sqlite3_bind_text(statement, 2, "float", 5, SQLITE_STATIC);
        // The double of a float is exact, and a REAL keeps a double bit for bit.
        sqlite3_bind_double(statement, 3, static_cast<double>(value.f));
    } else {
        sqlite3_bind_text(statement, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, value.i);
    }
}

}  // namespace engine
