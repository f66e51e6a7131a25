#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/DataError.h"

namespace engine {

// Nesting past this is a broken file; it keeps every walk over a value, and every message
// about one, well inside the stack.
constexpr int maxJsonDepth = 256;

// The text of a data file. Throws DataError naming the file when it is not a file, cannot be
// read, or nests arrays and objects deeper than maxJsonDepth.
std::string readJsonText(const std::string& path);

// A parser's complaint, cut short: it can quote the whole token it stopped in.
std::string parseFailure(const std::exception& e);

// A generated file says so, for the people who open it, in a top-level text: which program
// writes it from what. Readers never see it: it is taken off here, for every kind of file.
// Throws DataError naming the file when it is not a text.
template <class J>
void takeGeneratedNote(J& file, const std::string& path) {
    if (!file.is_object()) return;
    const auto note = file.find("generated");
    if (note == file.end()) return;
    if (!note->is_string())
        throw DataError(
            {{path, "", "generated", "expected a text naming the program that writes the file"}});
    file.erase(note);
}

// The parsed data file, as nlohmann::json or nlohmann::ordered_json, its generated note taken
// off; throws DataError naming the file. Every data file is read through here.
template <class J>
J readJsonFile(const std::string& path) {
    const std::string text = readJsonText(path);
    J file;
    try {
        file = J::parse(text);
    } catch (const typename J::exception& e) {
        throw DataError({{path, "", "", "not valid JSON: " + parseFailure(e)}});
    }
    takeGeneratedNote(file, path);
    return file;
}

// A value for an error message: cut to a short prefix, however big or deep the value is.
std::string shownJson(const nlohmann::json& value);
std::string shownJson(const nlohmann::ordered_json& value);

}  // namespace engine
