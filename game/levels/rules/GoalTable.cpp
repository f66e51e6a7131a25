#include "game/levels/rules/GoalTable.h"
#include "engine/scene/JsonFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace game {

namespace {

using nlohmann::json;

// Order and counts fix the place of each row: 31 + 5 x 32 makes 191 levels. The map names are
// spelled out again in a message of readIdentity, which must change with them.
constexpr std::array<MapLevels, 6> kMaps{{
    {"Garden", 31},
    {"Harbour", 32},
    {"Cliffs", 32},
    {"City", 32},
    {"Western", 32},
    {"Ice", 32},
}};

// Both limits are repeated as text in the message of readSlots.
constexpr int kMinStars = 2;
constexpr int kMaxStars = 5;

std::optional<int> mapIndex(std::string_view word) {
    for (std::size_t i = 0; i < kMaps.size(); ++i) {
        if (kMaps[i].word == word) return static_cast<int>(i);
    }
    return std::nullopt;
}

int totalLevels() {
    int n = 0;
    for (const MapLevels& m : kMaps) n += m.levelCount;
    return n;
}

// Position of a level in map order, from 0.
int orderOf(int map, int level) {
    // Levels count from 1 and places from 0, so Harbour 3 stands at 31 + 3 - 1 = 33.
    int pos = 0;
    for (int i = 0; i < map; ++i) pos += kMaps[static_cast<std::size_t>(i)].levelCount;
    return pos + level - 1;
}

std::string sceneName(std::string_view map, int level) {
    char digits[16];
    // Pads to two digits: 7 gives "Garden07". The buffer has room for the longest int with its
    // sign.
    std::snprintf(digits, sizeof digits, "%02d", level);
    return std::string(map) + digits;
}

std::string sceneAt(int pos) {
    // The inverse of orderOf: place 33 passes Garden's 31 levels, and the 2 left over gives
    // Harbour03.
    for (const MapLevels& m : kMaps) {
        if (pos < m.levelCount) return sceneName(m.word, pos + 1);
        pos -= m.levelCount;
    }
    return {};
}

std::optional<int> asInt(const json& j) {
    // A number written as 7.0 is held as a float by the JSON library and is refused here.
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.get<long long>();
    if (v < -2147483648LL || v > 2147483647LL) return std::nullopt;
    return static_cast<int>(v);
}

class Validator {
  public:
    explicit Validator(std::string file) : file_(std::move(file)) {}

    void problem(const std::string& row, int slot, const std::string& field, const json* value,
                 std::string reason) {
        problems_.push_back({file_, row, slot, field,
                             value ? engine::shownJson(*value) : std::string(), std::move(reason)});
    }

    // Walks the rows in file order, checking each one's place before its flags and slots. The
    // result leaves out rows with problems, so the caller must look at take() before relying on
    // it.
    std::vector<GoalRow> rows(const json& doc) {
        if (!doc.is_object()) {
            problem("", -1, "", &doc, "the goal table must be an object with \"levels\"");
            return {};
        }
        for (const auto& [key, value] : doc.items()) {
            if (key != "levels") problem("", -1, key, &value, "unknown field");
        }
        const auto levels = doc.find("levels");
        if (levels == doc.end() || !levels->is_array()) {
            problem("", -1, "levels", levels == doc.end() ? nullptr : &*levels,
                    "must be an array of level rows");
            return {};
        }
        std::vector<GoalRow> out;
        // The place of the last row counted; -1 makes 0 the first place expected.
        int previous = -1;
        std::string previousScene;
        for (std::size_t i = 0; i < levels->size(); ++i) {
            const json& j = (*levels)[i];
            const std::string id = rowId(j, i);
            GoalRow row;
            // Comparing against this count later tells whether the row itself added a problem,
            // whatever earlier rows did.
            const std::size_t before = problems_.size();
            const std::optional<int> at =
                j.is_object() ? readIdentity(j, id, row) : std::optional<int>();
            if (!j.is_object()) problem(id, -1, "", &j, "a row must be an object");
            if (at) {
                const int pos = *at;
                // With previous at 4 (Garden05), a second Garden05 or a Garden03 is reported here.
                // Garden08 goes to the next branch, which names Garden06 as expected.
                if (pos <= previous) {
                    problem(id, -1, "scene", j.contains("scene") ? &j.at("scene") : nullptr,
                            "repeated or out of map order: comes after " + previousScene);
                } else if (pos != previous + 1) {
                    problem(id, -1, "scene", j.contains("scene") ? &j.at("scene") : nullptr,
                            "out of map order: expected " + sceneAt(previous + 1) + " here");
                }
                // The place only moves forward. After a gap the next row is measured from the row
                // behind the gap, so one gap gives one message.
                if (pos > previous) {
                    previous = pos;
                    previousScene = row.scene;
                }
            } else {
                // A row without a sound map and level is taken to stand in its expected place,
                // so that one bad row does not put every later one out of order.
                ++previous;
                previousScene = sceneAt(previous);
            }
            // Such a row has been reported and its place counted; it has no fields to read.
            if (!j.is_object()) continue;
            readFlags(j, id, row);
            readSlots(j, id, row);
            // A slot that failed left no rule, so slot numbers could be shifted and a declared
            // flag could seem unread. Flag use is therefore checked only on rows with no problem
            // so far.
            if (problems_.size() != before) continue;
            checkFlagUse(id, row);
            if (problems_.size() == before) out.push_back(std::move(row));
        }
        // Gaps between rows were reported in the loop; this catches a missing end. With 190 rows
        // in order, previous is 189 and the message names Ice32.
        if (previous + 1 < totalLevels()) {
            problem(sceneAt(previous + 1), -1, "", nullptr,
                    previousScene.empty() ? "missing: the table has no level row"
                                          : "missing: the table ends after " + previousScene);
        }
        return out;
    }

    // Moves the list out, so it is called once, after rows.
    std::vector<GoalTableProblem> take() { return std::move(problems_); }

  private:
    static std::string rowId(const json& j, std::size_t index) {
        // Messages name a row by its scene text as written, even when that is wrong, and otherwise
        // by its index from 0.
        if (j.is_object()) {
            const auto scene = j.find("scene");
            if (scene != j.end() && scene->is_string()) return scene->get<std::string>();
        }
        return "#" + std::to_string(index);
    }

    // Scene, map and level; the row's place in map order when map and level are sound.
    std::optional<int> readIdentity(const json& j, const std::string& id, GoalRow& row) {
        static const std::set<std::string> known{"scene", "map",   "level",
                                                 "stars", "flags", "slots"};
        for (const auto& [key, value] : j.items()) {
            if (!known.count(key)) problem(id, -1, key, &value, "unknown field");
        }
        // field reports a missing entry itself, so the checks after it only test the pointer and
        // do not report it twice.
        const json* scene = field(j, id, "scene");
        if (scene && !scene->is_string()) problem(id, -1, "scene", scene, "must be a string");
        const json* map = field(j, id, "map");
        std::optional<int> mapAt;
        if (map) {
            if (map->is_string()) mapAt = mapIndex(map->get<std::string>());
            if (!mapAt) {
                problem(id, -1, "map", map,
                        "must be one of Garden, Harbour, Cliffs, City, Western, Ice");
            }
        }
        const json* level = field(j, id, "level");
        std::optional<int> levelNumber = level ? asInt(*level) : std::nullopt;
        // The upper limit depends on the map: 32 is good for Harbour but not for Garden. Without a
        // known map the level is not judged.
        if (level && mapAt) {
            const int count = kMaps[static_cast<std::size_t>(*mapAt)].levelCount;
            if (!levelNumber || *levelNumber < 1 || *levelNumber > count) {
                problem(id, -1, "level", level,
                        "must be a level number from 1 to " + std::to_string(count));
                levelNumber.reset();
            }
        }
        if (!mapAt || !levelNumber) return std::nullopt;
        const std::string expected =
            sceneName(kMaps[static_cast<std::size_t>(*mapAt)].word, *levelNumber);
        // A wrong scene name is a problem, but map and level still give the row its place, so the
        // order check goes on. The stored scene is the one built from them.
        if (scene && scene->is_string() && scene->get<std::string>() != expected) {
            problem(id, -1, "scene", scene, "does not match map and level: expected " + expected);
        }
        row.scene = expected;
        row.map = kMaps[static_cast<std::size_t>(*mapAt)].word;
        row.level = *levelNumber;
        return orderOf(*mapAt, *levelNumber);
    }

    // The pointer refers into the document and is valid only while that lives.
    const json* field(const json& j, const std::string& id, const char* name) {
        const auto it = j.find(name);
        if (it == j.end()) {
            problem(id, -1, name, nullptr, "missing");
            return nullptr;
        }
        return &*it;
    }

    void readFlags(const json& j, const std::string& id, GoalRow& row) {
        const json* flags = field(j, id, "flags");
        if (!flags) return;
        if (!flags->is_array()) {
            problem(id, -1, "flags", flags, "must be an array of goal flag names");
            return;
        }
        for (const json& f : *flags) {
            std::optional<GoalFlag> flag;
            if (f.is_string()) flag = goalFlagFromName(f.get<std::string>());
            if (!flag) {
                problem(id, -1, "flags", &f, "unknown goal flag");
            } else if (row.declares(*flag)) {
                problem(id, -1, "flags", &f, "declared twice");
            } else {
                // Kept in file order; each flag enters once, because a repeat is reported instead.
                row.flags.push_back(*flag);
            }
        }
    }

    void readSlots(const json& j, const std::string& id, GoalRow& row) {
        const json* stars = field(j, id, "stars");
        const json* slots = field(j, id, "slots");
        // -1 while the count is missing or unusable.
        int count = -1;
        if (stars) {
            const std::optional<int> n = asInt(*stars);
            if (n && *n >= kMinStars && *n <= kMaxStars) {
                count = *n;
            } else {
                problem(id, -1, "stars", stars, "must be a star count from 2 to 5");
            }
        }
        if (!slots) return;
        if (!slots->is_array()) {
            problem(id, -1, "slots", slots, "must be an array of star rules");
            return;
        }
        // Compared only when the star count was usable, so a bad count is not reported a second
        // time.
        if (count >= 0 && static_cast<std::size_t>(count) != slots->size()) {
            problem(id, -1, "stars", stars,
                    "the row has " + std::to_string(slots->size()) + " slots");
        }
        for (std::size_t s = 0; s < slots->size(); ++s) {
            StarRule rule;
            if (readSlot((*slots)[s], id, static_cast<int>(s), rule)) row.slots.push_back(rule);
        }
    }

    bool readSlot(const json& j, const std::string& id, int slot, StarRule& rule) {
        if (!j.is_object()) {
            problem(id, slot, "", &j, "a slot must be an object with \"kind\"");
            return false;
        }
        // An unknown field fails the slot, but reading goes on so that problems with its kind or
        // value are reported too.
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            if (key != "kind" && key != "value") {
                problem(id, slot, key, &value, "unknown field");
                ok = false;
            }
        }
        const auto kind = j.find("kind");
        if (kind == j.end()) {
            problem(id, slot, "kind", nullptr, "missing");
            return false;
        }
        std::optional<StarKind> k;
        if (kind->is_string()) k = starKindFromName(kind->get<std::string>());
        if (!k) {
            problem(id, slot, "kind", &*kind, "unknown star kind");
            return false;
        }
        rule.kind = *k;
        // readValue stands first so that it runs, and reports, even when ok is already false.
        return readValue(j, id, slot, rule) && ok;
    }

    bool readValue(const json& j, const std::string& id, int slot, StarRule& rule) {
        const StarValue want = starValue(rule.kind);
        const auto value = j.find("value");
        const std::string kindName(starKindName(rule.kind));
        if (want == StarValue::none) {
            if (value == j.end()) return true;
            problem(id, slot, "value", &*value, kindName + " takes no value");
            return false;
        }
        if (value == j.end()) {
            problem(id, slot, "value", nullptr, "missing: " + kindName + " needs a value");
            return false;
        }
        if (want == StarValue::flipCount) {
            const double r = value->is_number() ? value->get<double>() : NAN;
            if (!(r >= 1.0 && r <= 5.0) || std::trunc(r * 2.0) != r * 2.0) {
                problem(id, slot, "value", &*value,
                        kindName + " needs a flip count from 1 to 5 in steps of 0.5");
                return false;
            }
            rule.value = r;
            return true;
        }
        const std::optional<int> n = asInt(*value);
        struct Range {
            int lo, hi;
            const char* what;
        };
        const Range range =
            want == StarValue::threshold ? Range{250, 3700, "a score from 250 to 3700"}
            : want == StarValue::grade   ? Range{2, 9, "an entry grade from 2 to 9"}
                                         : Range{1, 1000, "a cone count from 1 to 1000"};
        if (!n || *n < range.lo || *n > range.hi) {
            problem(id, slot, "value", &*value, kindName + " needs " + range.what);
            return false;
        }
        rule.value = *n;
        return true;
    }

    // Checks the flags both ways: what a slot reads must be declared, and what is declared must be
    // read.
    void checkFlagUse(const std::string& id, const GoalRow& row) {
        std::set<GoalFlag> read;
        int cones = 0;
        for (int s = 0; s < row.starCount(); ++s) {
            // The counter rises only on cone slots, so the first passes and each later one is
            // reported.
            if (row.slots[static_cast<std::size_t>(s)].kind == StarKind::cones && ++cones > 1) {
                const json name = "cones";
                problem(id, s, "kind", &name, "a level counts its cones for one star only");
            }
            // A ringFlags slot reads throughRing1 and throughRing2; a row that declares only the
            // first gets a problem for the second.
            for (GoalFlag f : row.flagsRead(s)) {
                read.insert(f);
                if (!row.declares(f)) {
                    const json name = std::string(goalFlagName(f));
                    problem(
                        id, s, "flags", &name,
                        "read by " +
                            std::string(starKindName(row.slots[static_cast<std::size_t>(s)].kind)) +
                            " but not declared");
                }
            }
        }
        for (GoalFlag f : row.flags) {
            if (!read.count(f)) {
                const json name = std::string(goalFlagName(f));
                problem(id, -1, "flags", &name, "declared but read by no slot");
            }
        }
    }

    std::string file_;
    std::vector<GoalTableProblem> problems_;
};

std::string joinMessages(const std::vector<GoalTableProblem>& problems) {
    std::string out;
    for (const GoalTableProblem& p : problems) {
        // The line break goes between messages, so none trails the last.
        if (!out.empty()) out += '\n';
        out += p.message();
    }
    return out;
}

}  // namespace

std::span<const MapLevels> goalMaps() {
    return kMaps;
}

std::string GoalTableProblem::message() const {
    std::string where;
    if (!row.empty()) where += " row " + row;
    if (slot >= 0) where += ", slot " + std::to_string(slot);
    if (!field.empty()) where += ", field " + field;
    if (!value.empty()) where += ", value " + value;
    return file + (where.empty() ? "" : ":" + where) + ": " + reason;
}

// The base class is initialised before the member, so the messages are joined before the list is
// moved away.
GoalTableError::GoalTableError(std::vector<GoalTableProblem> problems)
    : std::runtime_error(joinMessages(problems)), problems_(std::move(problems)) {}

GoalTable GoalTable::load(const std::string& path) {
    json doc;
    try {
        doc = engine::readJsonFile<json>(path);
    } catch (const engine::DataError& e) {
        throw GoalTableError({{path, "", -1, "", "", e.problems().front().reason}});
    }
    return parse(doc, path);
}

GoalTable GoalTable::parse(const json& doc, const std::string& file) {
    Validator validator(file);
    GoalTable table;
    table.rows_ = validator.rows(doc);
    std::vector<GoalTableProblem> problems = validator.take();
    if (!problems.empty()) throw GoalTableError(std::move(problems));
    // The index holds positions in rows_, not pointers. Scenes are unique here, because a repeated
    // place would have been a problem.
    for (std::size_t i = 0; i < table.rows_.size(); ++i) table.index_[table.rows_[i].scene] = i;
    return table;
}

const GoalRow* GoalTable::find(std::string_view scene) const {
    const auto it = index_.find(scene);
    // The pointer leads into the table's own rows and must not outlive it; an unknown scene gives
    // nullptr.
    return it == index_.end() ? nullptr : &rows_[it->second];
}

}  // namespace game
