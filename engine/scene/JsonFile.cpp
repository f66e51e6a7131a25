/*
 * Loads the text of a data file for the parser, and shortens values and parser messages for error
 * texts. readJsonText() reads the file in one piece and measures its nesting with jsonDepth()
 * before it returns, so parsing starts from a bounded depth. Both shownJson() overloads go through
 * shownCut(), which lets shownInto() write until the limit is passed and then trims.
 */
#include "engine/scene/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {

constexpr size_t shownLength = 40;
constexpr size_t parseFailureLength = 200;

// The deepest nesting of arrays and objects in JSON text, without building anything.
int jsonDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. The text {"a":["]"]} gives 2, as the quoted bracket is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Writes no more than the limit (and one character past it), so nesting is never walked deeper
// than the limit either.
template <class J>
void shownInto(const J& value, std::string& out) {
    if (out.size() > shownLength) return;
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= shownLength; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object())
                out += J(it.key()).dump(-1, ' ', false, J::error_handler_t::replace) + ':';
            shownInto(*it, out);
        }
        out += value.is_array() ? ']' : '}';
        return;
    }
    // The size check on entry leaves at most 40 characters in out, so the count is at least 1 and
    // cannot wrap. Bytes that are not UTF-8 are replaced, where dump() by default throws.
    const std::string text = value.dump(-1, ' ', false, J::error_handler_t::replace);
    out.append(text, 0, shownLength + 1 - out.size());
}

template <class J>
std::string shownCut(const J& value) {
    std::string out;
    shownInto(value, out);
    // A length of 41 is the sign of a cut: a text of exactly 40 stays whole, a longer one becomes
    // its first 37 characters and three dots.
    if (out.size() > shownLength) out = out.substr(0, shownLength - 3) + "...";
    return out;
}

}  // namespace

std::string readJsonText(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw DataError({{path, "", "", ec ? "cannot be read: " + ec.message() : "is not a file"}});
    std::ifstream in(path, std::ios::binary);
    std::string text;
    try {
        // One read of the whole file: the menu's prefabs are large enough for a character-wise
        // copy to show at start-up.
        std::ostringstream all;
        // An empty file sets the fail bit of all, not of in, so it comes back as empty text.
        all << in.rdbuf();
        text = std::move(all).str();
    } catch (const std::exception&) {
        in.setstate(std::ios::failbit);
    }
    if (!in && !in.eof()) throw DataError({{path, "", "", "cannot be read"}});
    if (jsonDepth(text) > maxJsonDepth) {
        throw DataError(
            {{path, "", "",
              "nests arrays and objects deeper than " + std::to_string(maxJsonDepth) + " levels"}});
    }
    return text;
}

std::string parseFailure(const std::exception& e) {
    std::string what = e.what();
    if (what.size() > parseFailureLength) what = what.substr(0, parseFailureLength - 3) + "...";
    return what;
}

std::string shownJson(const nlohmann::json& value) {
    return shownCut(value);
}

std::string shownJson(const nlohmann::ordered_json& value) {
    return shownCut(value);
}

}  // namespace engine
