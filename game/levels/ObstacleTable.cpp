#include "game/levels/ObstacleTable.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/DataError.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"

namespace game {

namespace {

using SortedJson = nlohmann::json;

struct TableReader {
    std::string file;
    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        throw engine::DataError({{file, "", field, why}});
    }
    const SortedJson& at(const SortedJson& j, const char* key, const std::string& where) const {
        if (!j.is_object() || !j.contains(key)) fail(where + key, "missing");
        return j[key];
    }
    CentreLink link(const SortedJson& j, const std::string& where) const {
        if (j == "parent") return CentreLink::parent;
        if (j == "childRing") return CentreLink::childRing;
        fail(where, "expected \"parent\" or \"childRing\", got " + engine::shownJson(j));
    }
    GoalFlag flag(const SortedJson& j, const std::string& where) const {
        if (j.is_string())
            if (auto f = goalFlagFromName(j.get<std::string>())) return *f;
        fail(where, "not a goal flag: " + engine::shownJson(j));
    }
    float number(const SortedJson& j, const std::string& where, double lo, double hi) const {
        const std::optional<double> d = engine::numberIn(j, lo, hi);
        if (!d) fail(where, engine::outOfRange(j, lo, hi));
        return static_cast<float>(*d);
    }
};

}  // namespace

std::string ObstacleTable::path() {
    return engine::dataRoot() + "/tables/obstacles.json";
}

const ObstacleTable& ObstacleTable::instance() {
    // Per data folder: a run with --data reads that folder's table.
    static std::map<std::string, ObstacleTable> byPath;
    const std::string file = path();
    if (auto it = byPath.find(file); it != byPath.end()) return it->second;
    return byPath.emplace(file, load(file)).first->second;
}

ObstacleTable ObstacleTable::load(const std::string& file) {
    const TableReader r{file};
    const SortedJson doc = engine::readJsonFile<SortedJson>(file);
    ObstacleTable t;
    const SortedJson& rings = r.at(doc, "ringChallenges", "");
    for (const char* key : {"centreOnParent", "centreOnChildRing"}) {
        const SortedJson& list = r.at(rings, key, "ringChallenges.");
        for (const SortedJson& s : list) {
            if (!s.is_string())
                r.fail(std::string("ringChallenges.") + key, "expected scene names");
            RingChallengeRow row;
            row.link =
                key == std::string("centreOnParent") ? CentreLink::parent : CentreLink::childRing;
            t.rings_[s.get<std::string>()] = row;
        }
    }
    for (const auto& [scene, links] : r.at(rings, "twoRings", "ringChallenges.").items()) {
        const std::string where = "ringChallenges.twoRings." + scene + ".";
        RingChallengeRow row;
        row.twoRings = true;
        row.ring = r.link(r.at(links, "Ring", where), where + "Ring");
        row.ring1 = r.link(r.at(links, "Ring (1)", where), where + "Ring (1)");
        t.rings_[scene] = row;
    }
    for (const auto& [setter, rows] : r.at(doc, "flagSetters", "").items()) {
        for (const auto& [scene, value] : rows.items()) {
            const std::string where = "flagSetters." + setter + "." + scene;
            FlagRow row;
            if (value.is_object()) {
                for (const auto& [parent, f] : value.items())
                    row.byParent[parent] = r.flag(f, where + "." + parent);
            } else {
                row.flag = r.flag(value, where);
            }
            t.setters_[setter][scene] = std::move(row);
        }
    }
    for (const auto& [scene, c] : r.at(doc, "cones", "").items()) {
        const std::string where = "cones." + scene + ".";
        ConeRow row;
        const SortedJson& clip = r.at(c, "clip", where);
        if (clip != "cone" && clip != "blop")
            r.fail(where + "clip", "expected \"cone\" or \"blop\", got " + engine::shownJson(clip));
        row.clip = clip.get<std::string>();
        const SortedJson& pitch = r.at(c, "pitch", where);
        if (!pitch.is_array() || pitch.size() != 2) r.fail(where + "pitch", "expected [min, max]");
        // A sound plays from a tenth of its pitch to three times it, and no louder than full.
        row.pitchMin = r.number(pitch[0], where + "pitch", 0.1, 3.0);
        row.pitchMax = r.number(pitch[1], where + "pitch", 0.1, 3.0);
        row.volume = r.number(r.at(c, "volume", where), where + "volume", 0.0, 1.0);
        t.cones_[scene] = row;
    }
    // A ring pops out at most this far, in metres, from where it was.
    auto pop = [&](const SortedJson& o) {
        auto axis = [&](size_t i) { return r.number(o[i], "ringPop.offset", -100.0, 100.0); };
        return glm::vec3(axis(0), axis(1), axis(2));
    };
    for (const SortedJson& p : r.at(doc, "ringPop", "")) {
        const SortedJson& words = r.at(p, "words", "ringPop.");
        const SortedJson& offset = r.at(p, "offset", "ringPop.");
        if (!offset.is_array() || offset.size() != 3)
            r.fail("ringPop.offset", "expected [x, y, z]");
        std::vector<std::string> w;
        for (const SortedJson& s : words) w.push_back(s.get<std::string>());
        t.ringPop_.emplace_back(std::move(w), pop(offset));
    }
    return t;
}

// Null means that the scene has no ring challenge.
const RingChallengeRow* ObstacleTable::ringChallenge(std::string_view scene) const {
    auto it = rings_.find(scene);
    return it == rings_.end() ? nullptr : &it->second;
}

std::optional<GoalFlag> ObstacleTable::flagOf(std::string_view setter, std::string_view scene,
                                              std::string_view parentName) const {
    auto s = setters_.find(setter);
    if (s == setters_.end()) return std::nullopt;
    auto row = s->second.find(scene);
    if (row == s->second.end()) return std::nullopt;
    // A flag for the whole scene wins and the parent's name is not looked at. Otherwise the name
    // must match an entry exactly, and an unknown parent gives no flag.
    if (row->second.flag) return row->second.flag;
    auto p = row->second.byParent.find(parentName);
    if (p == row->second.byParent.end()) return std::nullopt;
    return p->second;
}

const ConeRow* ObstacleTable::cone(std::string_view scene) const {
    auto it = cones_.find(scene);
    return it == cones_.end() ? nullptr : &it->second;
}

// Matches by part of the name: the word "Garden" fits "Garden1" and "Garden10" alike. The first
// fitting entry wins, so a narrower word has to stand before a wider one in the file.
std::optional<glm::vec3> ObstacleTable::ringPop(std::string_view scene) const {
    for (const auto& [words, offset] : ringPop_)
        for (const std::string& w : words)
            if (scene.find(w) != std::string_view::npos) return offset;
    return std::nullopt;
}

// Pairs each scene name with the part of the table it stands in, for use in messages. A scene with
// several rows appears several times. The ringPop words are left out, since they are parts of
// names and not scenes.
std::vector<std::pair<std::string, std::string>> ObstacleTable::scenes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [scene, row] : rings_) out.emplace_back(scene, "ring challenge");
    for (const auto& [setter, rows] : setters_)
        for (const auto& [scene, row] : rows) out.emplace_back(scene, setter);
    for (const auto& [scene, row] : cones_) out.emplace_back(scene, "ConeCollision");
    return out;
}

}  // namespace game
