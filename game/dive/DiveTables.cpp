/*
 * Reads the dive's stat levels and trick rules from two JSON files and checks them before anyone
 * can use them. The readers share one problem list and carry on after a fault, so a single load
 * reports as many mistakes as it can. load throws that list if it holds anything, which means
 * half-filled tables never leave this code. shared hands out the tables of the current data
 * folder, and trick looks a rule up by name.
 */
#include "game/dive/DiveTables.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/scene/DataError.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"
#include "engine/scene/SceneLoader.h"
#include "game/common/FolderCache.h"

namespace game {

namespace {

using SortedJson = nlohmann::json;
using Problems = std::vector<engine::DataProblem>;

std::string shownValue(const SortedJson& j) {
    return engine::shownJson(j);
}

// A number the tables can hold as a float; nothing for any other value.
std::optional<float> floatOf(const SortedJson& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The negated comparison also refuses NaN, which fails every comparison. A value such as 1e39
    // is refused too, because it is beyond the float range and the cast below would be undefined.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// Returns a value only for a JSON object. In every other case the reason is already in problems,
// so callers just return without adding their own.
std::optional<SortedJson> readFile(const std::string& file, Problems& problems) {
    try {
        SortedJson j = engine::readJsonFile<SortedJson>(file);
        if (j.is_object()) return j;
        problems.push_back({file, "", "", "the file must hold a JSON object"});
    } catch (const engine::DataError& e) {
        // Problems found by the JSON reader join the common list instead of ending the load, so
        // the other file is still checked.
        problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
    return std::nullopt;
}

void readStats(const std::string& file, DiveTables& t, Problems& problems) {
    auto j = readFile(file, problems);
    if (!j) return;
    // The most each stat may reach: ten times the top level as shipped, far short of a dive that
    // never comes down.
    const std::tuple<const char*, DiveTables::StatTable*, float> tables[] = {
        {"JumpPower", &t.jumpPower, 1500.0f},
        {"RotationSpeed", &t.rotationSpeed, 5000.0f},
        {"GripSpeed", &t.gripSpeed, 50.0f}};
    for (auto& [key, table, most] : tables) {
        if (!j->contains(key)) {
            problems.push_back({file, "", key, "missing"});
            continue;
        }
        const SortedJson& v = (*j)[key];
        // A wrong length is reported once and no element is read. Past this point i stays below
        // statLevels, which keeps the write into the table in range.
        if (!v.is_array() || v.size() != DiveTables::statLevels) {
            problems.push_back(
                {file, "", key, "expected an array of 12 numbers, got " + shownValue(v)});
            continue;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const std::optional<float> f = floatOf(v[i]);
            // Zero is refused and the upper limit itself is allowed: for JumpPower, 1500 passes
            // while 0 and 1501 are each reported under their index, such as JumpPower[3].
            if (!f || !(*f > 0.0f) || *f > most) {
                problems.push_back({file, "", std::string(key) + "[" + std::to_string(i) + "]",
                                    "expected a number above 0 and at most " +
                                        std::to_string(static_cast<int>(most)) + ", got " +
                                        shownValue(v[i])});
                continue;
            }
            (*table)[i] = *f;
        }
    }
    // Unknown keys are faults, so a misspelled stat shows up twice: as missing under its right
    // name and as unknown under the written one.
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it.key() != "JumpPower" && it.key() != "RotationSpeed" && it.key() != "GripSpeed")
            problems.push_back({file, "", it.key(), "unknown field"});
}

// Works in three steps: the loop checks the names, flags and splash and rejects unknown keys, the
// number calls then check ranges, and the last tests compare fields with each other. Those tests
// read r, so they must come after the values are stored.
void readTrick(const std::string& file, const SortedJson& e, const std::string& where, TrickRule& r,
               Problems& problems) {
    auto bad = [&](const std::string& field, const std::string& reason) {
        problems.push_back({file, where, field, reason});
    };
    if (!e.is_object()) return bad("", "expected an object, got " + shownValue(e));
    // Angles within a turn each way, speeds in degrees a second far past any dive.
    auto number = [&](const char* key, double lo, double hi, auto&& store) {
        // An absent number is no fault by itself; the rule keeps the default that TrickRule gives
        // it.
        if (!e.contains(key)) return;
        const std::optional<double> f = engine::numberIn(e[key], lo, hi);
        if (!f) return bad(key, engine::outOfRange(e[key], lo, hi));
        store(static_cast<float>(*f));
    };
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k == "name") {
            if (!it->is_string() || it->get<std::string>().empty())
                bad(k, "expected a trick name, got " + shownValue(*it));
            else
                r.name = it->get<std::string>();
        } else if (k == "spins" || k == "keepsFacing") {
            if (!it->is_boolean()) {
                bad(k, "expected a boolean, got " + shownValue(*it));
                continue;
            }
            (k == "spins" ? r.spins : r.keepsFacing) = it->get<bool>();
        } else if (k == "splash") {
            static const std::map<std::string, SplashKind> kinds = {{"plain", SplashKind::Plain},
                                                                    {"bomb", SplashKind::Bomb},
                                                                    {"candle", SplashKind::Candle}};
            // A value that is not a string is treated like an unknown word, so both end in the
            // same message and get<std::string> is not called on a wrong type.
            auto found = it->is_string() ? kinds.find(it->get<std::string>()) : kinds.end();
            if (found == kinds.end())
                bad(k, "expected \"plain\", \"bomb\" or \"candle\", got " + shownValue(*it));
            else
                r.splash = found->second;
        } else if (k != "spinDivisor" && k != "holdPitch" && k != "tipUntil" && k != "tipSpeed") {
            bad(k, "unknown field");
        }
    }
    // A name that is present but empty or of the wrong type was reported in the loop, so only a
    // missing key is added here.
    if (r.name.empty() && !e.contains("name")) bad("name", "missing");
    if (!e.contains("spins")) bad("spins", "missing");
    number("spinDivisor", 0.1, 10.0, [&](float v) { r.spinDivisor = v; });
    number("holdPitch", -360.0, 360.0, [&](float v) { r.holdPitch = v; });
    number("tipUntil", -360.0, 360.0, [&](float v) { r.tipUntil = v; });
    number("tipSpeed", 0.1, 3600.0, [&](float v) { r.tipSpeed = v; });
    // Tests for the key, not the stored speed: a tipSpeed of 0 was already reported as out of
    // range and needs no second message.
    if (r.tipUntil && !e.contains("tipSpeed"))
        bad("tipSpeed", "a trick with tipUntil needs a tipSpeed above 0");
    if (r.spins && (r.holdPitch || r.tipUntil))
        bad("spins", "a spinning trick cannot also hold or tip its pitch");
}

void readTricks(const std::string& file, DiveTables& t, Problems& problems) {
    auto j = readFile(file, problems);
    if (!j) return;
    if (!j->contains("tricks") || !(*j)["tricks"].is_array() || (*j)["tricks"].empty()) {
        problems.push_back({file, "", "tricks", "expected a non-empty array of tricks"});
        return;
    }
    const SortedJson& list = (*j)["tricks"];
    for (size_t i = 0; i < list.size(); ++i) {
        TrickRule r;
        const std::string where = "tricks[" + std::to_string(i) + "]";
        readTrick(file, list[i], where, r, problems);
        // The lookup must run before the push below, or each rule would find itself. With the
        // names A, B, A the fault is reported at tricks[2].
        if (!r.name.empty() && t.trick(r.name))
            problems.push_back({file, where, "name", "\"" + r.name + "\" is listed twice"});
        // A faulty rule is added as well, so a later repeat of its name is still noticed; load
        // throws in that case, so the rule is never used.
        t.tricks.push_back(std::move(r));
    }
}

}  // namespace

// The pointer leads into the tricks vector, so it holds only as long as these tables live and the
// vector is not changed.
const TrickRule* DiveTables::trick(const std::string& name) const {
    for (auto& r : tricks)
        if (r.name == name) return &r;
    return nullptr;
}

DiveTables DiveTables::load(const std::string& dataDir) {
    DiveTables t;
    Problems problems;
    readStats(dataDir + "/dive/stats.json", t, problems);
    readTricks(dataDir + "/dive/tricks.json", t, problems);
    // Thrown only after both files were read, so faults in the stats do not hide those in the
    // tricks.
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return t;
}

const DiveTables& DiveTables::shared() {
    // The data folder is asked for on each call and serves as the cache key, so the tables follow
    // a change of data root.
    const std::string dir = engine::dataRoot();
    return perFolder<DiveTables>(dir, [&] { return load(dir); });
}

}  // namespace game
