/*
 * Turns JSON fields into checked C++ values, stopping at the first problem with an exception that
 * carries the file and the dotted field path. Callers get the root object from open and pass it,
 * or an object nested in it, to the readers along with its path. An optional field that is absent
 * yields the caller's fallback unchecked, while one that is present must be valid. The reader
 * keeps nothing but the file name, so fields can be read in any order.
 */
#include "engine/render/AssetReader.h"
#include "engine/scene/JsonFile.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace engine {

AssetReader::Json AssetReader::open() const {
    const Json j = readJsonFile<Json>(file_);
    // The readers look fields up by key, so a root that is an array or a plain value is turned
    // away here, with an empty field name.
    if (!j.is_object()) fail("", "expected a JSON object");
    return j;
}

void AssetReader::fail(const std::string& field, const std::string& reason) const {
    throw DataError({DataProblem{file_, "", field, reason}});
}

void AssetReader::allow(const Json& j, std::initializer_list<const char*> keys,
                        const std::string& at) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        // Compares contents, not pointers, since the key is a std::string. The first unknown key
        // throws, so later ones go unreported.
        for (const char* k : keys) known |= it.key() == k;
        if (!known) fail(join(at, it.key()), "unknown field");
    }
}

float AssetReader::number(const Json& j, const char* key, float fallback,
                          const std::string& at) const {
    // Tested before the lookup because operator[] on a const object requires the key to exist. A
    // field set to null does exist, so it fails in toFloat instead of taking the fallback.
    if (!j.contains(key)) return fallback;
    return toFloat(j[key], join(at, key), j[key]);
}

float AssetReader::toFloat(const Json& v, const std::string& field, const Json& shown) const {
    if (!v.is_number()) fail(field, "expected a number, got " + shownJson(shown));
    const double d = v.get<double>();
    // Checked as a double, before the narrowing: 1e39 fits a double but not a float. The negated
    // comparison also catches NaN, for which every ordering is false.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        fail(field, "a number too large, got " + shownJson(shown));
    return static_cast<float>(d);
}

int AssetReader::count(const Json& j, const char* key, int fallback, int min,
                       const std::string& at) const {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    // An unsigned number past the signed range reads as negative here, so it fails too.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > maxCount)
        fail(join(at, key), "expected a whole number from " + std::to_string(min) + " to " +
                                std::to_string(maxCount) + ", got " + shownJson(v));
    return static_cast<int>(v.get<long long>());
}

std::string AssetReader::text(const Json& j, const char* key, const std::string& at) const {
    // There is no fallback here: a missing field and one of another type fail with the same
    // message.
    if (!j.contains(key) || !j[key].is_string()) fail(join(at, key), "expected a string");
    return j[key].get<std::string>();
}

glm::vec4 AssetReader::color(const Json& j, const char* key, glm::vec4 fallback,
                             const std::string& at) const {
    if (!j.contains(key)) return fallback;
    const Json& c = j[key];
    const std::string where = join(at, key);
    if (c.is_string()) {
        const std::string s = c.get<std::string>();
        // The length test comes first so that s[0] exists, and the digit test ensures that
        // std::stoi below gets nothing but hex pairs.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            fail(where, "expected \"#rrggbb\" or \"#rrggbbaa\", got " + shownJson(c));
        // Starting from ones leaves alpha opaque when the file gives three channels. "#ff8000"
        // runs the loop for i = 0 to 2, reading ff, 80 and 00 as 1.0, about 0.502 and 0.0; nine
        // characters add a fourth pass for alpha.
        glm::vec4 v(1.0f);
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
            v[static_cast<int>(i)] =
                static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
        return v;
    }
    if (!c.is_array() || (c.size() != 3 && c.size() != 4))
        fail(where, "expected [r, g, b, a] from 0 to 255, got " + shownJson(c));
    glm::vec4 v(1.0f);
    for (size_t i = 0; i < c.size(); ++i) {
        // Fractions such as 127.5 are accepted, and alpha uses the same 0 to 255 scale as the
        // colours, so an alpha of 1 is nearly transparent.
        if (!c[i].is_number() || !(c[i].get<double>() >= 0.0 && c[i].get<double>() <= 255.0))
            fail(where, "expected [r, g, b, a] from 0 to 255, got " + shownJson(c));
        v[static_cast<int>(i)] = static_cast<float>(c[i].get<double>()) / 255.0f;
    }
    return v;
}

}  // namespace engine
