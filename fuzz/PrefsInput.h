#pragma once

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzInputs.h"

namespace fuzz {

namespace detail {

// Binds the next value of a row: a kind byte (null, integer, real, text, blob), a length byte,
// then that many bytes.
inline void bindNext(sqlite3_stmt* insert, int column, std::string_view& in) {
    if (in.size() < 2) {
        sqlite3_bind_null(insert, column);
        in = {};
        return;
    }
    const int kind = static_cast<unsigned char>(in[0]) % 5;
    const size_t length = std::min<size_t>(static_cast<unsigned char>(in[1]), in.size() - 2);
    const std::string_view bytes = in.substr(2, length);
    in.remove_prefix(2 + length);
    std::int64_t number = 0;
    std::memcpy(&number, bytes.data(), std::min(bytes.size(), sizeof number));
    double real = 0;
    std::memcpy(&real, bytes.data(), std::min(bytes.size(), sizeof real));
    switch (kind) {
        case 0:
            sqlite3_bind_null(insert, column);
            break;
        case 1:
            sqlite3_bind_int64(insert, column, number);
            break;
        case 2:
            sqlite3_bind_double(insert, column, real);
            break;
        case 3:
            sqlite3_bind_text(insert, column, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_blob(insert, column, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
    }
}

inline void writeRows(const std::string& path, std::string_view in) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    while (!in.empty()) {
        for (int column = 1; column <= 3; ++column) bindNext(insert, column, in);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace detail

// An input starting with 'F' is a whole store file; any other is rows of the prefs table. Reading
// must never fail the process, inspecting must change nothing, a store that is refused or cannot
// be written is left as it was, and what is read must come back unchanged after the store is
// opened and written again.
inline void prefsInput(std::string_view input) {
    static ScratchDir dir;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::string path = (dir.path() / "prefs.sqlite").string();
    if (!input.empty() && input[0] == 'F')
        std::ofstream(path, std::ios::binary)
            .write(input.data() + 1, static_cast<std::streamsize>(input.size() - 1));
    else
        detail::writeRows(path, input);

    // The stores' messages are expected here; they would drown the fuzzer's own.
    std::streambuf* err = std::cerr.rdbuf(nullptr);
    std::string why;
    const auto inspected = engine::Prefs::inspect(path, why);
    std::map<std::string, engine::Prefs::Value> values;
    const std::string before = detail::fileBytes(path);
    bool saved = false;
    try {
        // The game's own place: the only one where a damaged store is moved aside.
        engine::Prefs prefs(path, engine::Prefs::Place::own);
        if (inspected) values = prefs.values();
        prefs.setInt("fuzz written", 1);
        prefs.commit();
        saved = prefs.unsavedFrames() == 0;
    } catch (const engine::PrefsRefused&) {
    }
    if (!saved) {
        // A store refused, or played on in memory, stays exactly as it was.
        std::cerr.rdbuf(err);
        if (detail::fileBytes(path) != before) finding();
        return;
    }
    engine::Prefs again(path, engine::Prefs::Place::own);
    std::cerr.rdbuf(err);
    if (inspected) {
        if (inspected->values().size() != values.size()) finding();
        for (const auto& [key, value] : values) {
            if (key == "fuzz written") continue;
            auto it = again.values().find(key);
            if (it == again.values().end() || it->second.isFloat != value.isFloat ||
                it->second.i != value.i ||
                std::memcmp(&it->second.f, &value.f, sizeof value.f) != 0)
                finding();
        }
    }
    if (again.getInt("fuzz written") != 1) finding();
}

}  // namespace fuzz
