/*
 * Reads typed values out of one JSON object and turns a bad one into an error that names the
 * table, the dotted path and the value. The typed getters go through field(), which notes each
 * path in a set shared with the recipes that object() and objects() make. refuseUnread() compares
 * the JSON with that set, so it belongs after the last read. A Recipe holds a reference to its
 * JSON, which must outlive it.
 */
#include "tools/synth/Recipe.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace synth {

// A recipe made this way starts with an empty set of read paths; nested ones get their parent's
// set through the private constructor.
Recipe::Recipe(const nlohmann::json& value, std::string file, std::string path)
    : Recipe(value, std::move(file), std::move(path), std::make_shared<std::set<std::string>>()) {}

Recipe::Recipe(const nlohmann::json& value, std::string file, std::string path,
               std::shared_ptr<std::set<std::string>> read)
    : value_(value), file_(std::move(file)), path_(std::move(path)), read_(std::move(read)) {
    if (!value_.is_object())
        throw std::runtime_error(file_ + ": " + path_ + ": expected an object, got " +
                                 value_.dump());
}

std::string Recipe::pathOf(const std::string& key) const {
    // Under the path "sounds[2].thump" the key "from" gives "sounds[2].thump.from"; at the root,
    // where the path is empty, the key stands alone.
    return path_.empty() ? key : path_ + "." + key;
}

void Recipe::fail(const std::string& key, const std::string& problem) const {
    const auto it = value_.find(key);
    const std::string got = it == value_.end() ? "nothing" : it->dump();
    throw std::runtime_error(file_ + ": " + pathOf(key) + ": " + problem + ", got " + got);
}

const nlohmann::json& Recipe::field(const std::string& key) const {
    const auto it = value_.find(key);
    if (it == value_.end()) fail(key, "missing");
    // Only a read counts: has() does not come through here, so a field that is merely tested for
    // is still refused as unknown.
    read_->insert(pathOf(key));
    return *it;
}

void Recipe::refuseUnread() const {
    refuseUnreadIn(value_, path_);
}

void Recipe::refuseUnreadIn(const nlohmann::json& value, const std::string& path) const {
    for (const auto& [key, v] : value.items()) {
        const std::string at = path.empty() ? key : path + "." + key;
        // Paths are matched as text, so they must be spelled here just as pathOf() and objects()
        // spell them. An unread object is reported itself, before its inner fields are looked at.
        if (!read_->contains(at))
            throw std::runtime_error(file_ + ": " + at + ": unknown field, got " + v.dump());
        if (v.is_object()) refuseUnreadIn(v, at);
        if (v.is_array())
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i].is_object()) refuseUnreadIn(v[i], at + "[" + std::to_string(i) + "]");
    }
}

double Recipe::numberAt(const nlohmann::json& v, const Recipe& owner, const std::string& key) {
    // The key may already carry an index, as in "levels[2]". fail() would look that up as a field
    // name and report "nothing", so the error is built here from the element.
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        throw std::runtime_error(owner.file_ + ": " + owner.pathOf(key) +
                                 ": expected a number, got " + v.dump());
    return v.get<double>();
}

double Recipe::number(const std::string& key) const {
    return numberAt(field(key), *this, key);
}

double Recipe::positive(const std::string& key) const {
    const double v = number(key);
    if (v <= 0.0) fail(key, "expected a number above 0");
    return v;
}

int Recipe::integer(const std::string& key) const {
    const nlohmann::json& v = field(key);
    // A value above the int64_t range turns negative in the conversion and is caught by the test
    // for below 0. A number written as 3.0 is a float and is refused.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
        v.get<int64_t>() > std::numeric_limits<int>::max())
        fail(key, "expected a whole number from 0");
    return v.get<int>();
}

uint64_t Recipe::seed(const std::string& key) const {
    const nlohmann::json& v = field(key);
    // The parser stores whole numbers from 0 as unsigned, so this refuses negative ones and still
    // allows the full 64 bits.
    if (!v.is_number_unsigned()) fail(key, "expected a whole number from 0");
    return v.get<uint64_t>();
}

std::string Recipe::text(const std::string& key) const {
    const nlohmann::json& v = field(key);
    if (!v.is_string() || v.get<std::string>().empty()) fail(key, "expected a text");
    return v.get<std::string>();
}

Recipe Recipe::object(const std::string& key) const {
    // The constructor refuses a value that is not an object, so no check is needed here.
    return Recipe(field(key), file_, pathOf(key), read_);
}

const nlohmann::json& Recipe::list(const std::string& key) const {
    const nlohmann::json& v = field(key);
    if (!v.is_array() || v.empty()) fail(key, "expected a list that is not empty");
    return v;
}

std::vector<Recipe> Recipe::objects(const std::string& key) const {
    std::vector<Recipe> out;
    const nlohmann::json& v = list(key);
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(Recipe(v[i], file_, pathOf(key) + "[" + std::to_string(i) + "]", read_));
    return out;
}

std::vector<double> Recipe::numbers(const std::string& key) const {
    std::vector<double> out;
    const nlohmann::json& v = list(key);
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(numberAt(v[i], *this, key + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<int> Recipe::integers(const std::string& key) const {
    std::vector<int> out;
    const nlohmann::json& v = list(key);
    for (size_t i = 0; i < v.size(); ++i) {
        // The bad element is named by its index: 128 in fourth place of "notes" is reported at
        // "notes[3]".
        if (!v[i].is_number_integer() || v[i].get<int64_t>() < 0 || v[i].get<int64_t>() > 127)
            throw std::runtime_error(file_ + ": " + pathOf(key) + "[" + std::to_string(i) +
                                     "]: expected a whole number from 0 to 127, got " +
                                     v[i].dump());
        out.push_back(v[i].get<int>());
    }
    return out;
}

}  // namespace synth
