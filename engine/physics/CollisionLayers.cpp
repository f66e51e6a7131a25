/*
 * Reads the layer table from JSON into a list of names and one bit mask per layer, where bit b of
 * mask a says that a meets b. Names get their indices first, then the lists are turned into bits,
 * and last the masks are checked for symmetry. Data with any problem throws and yields no table.
 */
#include "engine/physics/CollisionLayers.h"
#include "engine/scene/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

constexpr const char* defaultLayer = "Default";

}  // namespace

// Mask 1 is bit 0 alone: the default layer meets itself.
CollisionLayers::CollisionLayers() : names_{defaultLayer}, meets_{1u} {}

CollisionLayers CollisionLayers::load(const std::string& file) {
    if (!std::filesystem::exists(file)) return {};
    return parse(readJsonText(file), file);
}

CollisionLayers CollisionLayers::parse(const std::string& text, const std::string& file) {
    using SortedJson = nlohmann::json;
    SortedJson j;
    try {
        j = SortedJson::parse(text);
    } catch (const SortedJson::parse_error& e) {
        throw DataError({{file, "", "", "not valid JSON: " + parseFailure(e)}});
    }
    if (!j.is_object() || !j.contains("meets") || !j["meets"].is_object())
        throw DataError({{file, "", "meets", "expected an object of layer name to layer names"}});
    const SortedJson& table = j["meets"];
    // From here on problems are gathered, so one throw reports them all; the checks above throw at
    // once because there is no table to go on with.
    std::vector<DataProblem> problems;
    CollisionLayers out;
    out.names_.clear();
    out.meets_.clear();
    if (!table.contains(defaultLayer))
        problems.push_back({file, "", "meets", std::string("no \"") + defaultLayer + "\" layer"});
    // The default layer goes in first to get index 0; the others follow in the JSON object's
    // sorted key order.
    out.names_.push_back(defaultLayer);
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key() != defaultLayer) out.names_.push_back(it.key());
    if (out.names_.size() > maxLayers)
        problems.push_back(
            {file, "", "meets",
             std::to_string(out.names_.size()) + " layers; at most " + std::to_string(maxLayers)});
    // Too many layers already count as a problem, but parsing goes on, and the cut keeps the
    // shifts below within the 32 bits of a mask.
    out.names_.resize(std::min<size_t>(out.names_.size(), maxLayers));
    out.meets_.assign(out.names_.size(), 0u);
    for (size_t i = 0; i < out.names_.size(); ++i) {
        const std::string field = "meets." + out.names_[i];
        // Only the default layer can be absent here, as the other names are the table's own keys.
        if (!table.contains(out.names_[i])) continue;
        const SortedJson& list = table[out.names_[i]];
        if (!list.is_array()) {
            problems.push_back({file, "", field, "expected a list of layer names"});
            continue;
        }
        for (const SortedJson& name : list) {
            // An entry that is not a string gets -1, the same as an unknown name.
            const int other = name.is_string() ? out.indexOf(name.get<std::string>()) : -1;
            if (other < 0) {
                problems.push_back({file, "", field, "unknown layer " + shownJson(name)});
                continue;
            }
            // With Default, Enemy and Player at 0, 1 and 2, Enemy listing Player sets bit 2, value
            // 4. A name listed twice changes nothing.
            out.meets_[i] |= 1u << other;
        }
    }
    // Each pair is compared once, with b above a; a layer's bit for itself has no counterpart to
    // match.
    for (size_t a = 0; a < out.names_.size(); ++a)
        for (size_t b = a + 1; b < out.names_.size(); ++b)
            if (((out.meets_[a] >> b) & 1u) != ((out.meets_[b] >> a) & 1u))
                problems.push_back({file, "", "meets." + out.names_[a],
                                    "\"" + out.names_[a] + "\" and \"" + out.names_[b] +
                                        "\" must list each other, or neither"});
    if (!problems.empty()) throw DataError(std::move(problems));
    return out;
}

int CollisionLayers::indexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
