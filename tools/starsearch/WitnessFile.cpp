/*
 * Reads a JSON table of witnesses and rewrites it by merging. A write reads the old table back,
 * drops the entries of scenes searched again, adds the new ones and lays the result out by hand,
 * one witness a line.
 */
#include "tools/starsearch/WitnessFile.h"

#include <fstream>
#include <map>

namespace starsearch {

using Json = nlohmann::json;

namespace {

// A witness on one line, spaced the way the data files are: {"key": value, ...}.
std::string oneLine(const Json& w) {
    std::string s = "{";
    for (auto it = w.begin(); it != w.end(); ++it)
        s += (s.size() > 1 ? ", " : "") + Json(it.key()).dump() + ": " + it.value().dump();
    return s + "}";
}

}  // namespace

std::vector<Json> readWitnesses(const std::string& file) {
    std::vector<Json> out;
    if (std::ifstream old(file); old) {
        // With exceptions turned off, broken JSON parses to a discarded value, which is no object
        // and so yields no witnesses.
        const Json j = Json::parse(old, nullptr, false);
        if (j.is_object() && j.contains("witnesses"))
            for (const Json& w : j["witnesses"]) out.push_back(w);
    }
    return out;
}

void writeWitnesses(const std::string& file, const std::vector<Json>& found,
                    const std::set<std::string>& searched,
                    const std::vector<std::string>& sceneOrder) {
    std::map<std::string, std::vector<Json>> kept;
    // The old table has to be read before the output stream below opens, since opening it empties
    // the same file.
    for (const Json& w : readWitnesses(file))
        if (!searched.count(w.value("scene", ""))) kept[w.value("scene", "")].push_back(w);
    for (const Json& w : found) kept[w["scene"].get<std::string>()].push_back(w);
    std::vector<Json> witnesses;
    // A scene absent from sceneOrder is left out of the file, and one named twice would be written
    // twice.
    for (const std::string& scene : sceneOrder)
        for (const Json& w : kept[scene]) witnesses.push_back(w);
    std::ofstream out(file);
    out << "{\n  \"generated\": \"build/bin/starsearch --all --write "
           "data/tables/witnesses.json from the levels and the goal table: search again, do "
           "not edit\",\n  \"witnesses\": [\n";
    for (size_t i = 0; i < witnesses.size(); ++i)
        out << "    " << oneLine(witnesses[i]) << (i + 1 < witnesses.size() ? ",\n" : "\n");
    out << "  ]\n}\n";
}

}  // namespace starsearch
