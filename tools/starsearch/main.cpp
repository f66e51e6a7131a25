// Plays every level headless over the dives a player can make and reports, for every star
// slot, whether some dive earns it and which: the witness.
//
//   starsearch --all [--jobs N] [--write FILE] [--data DIR]
//   starsearch --level Garden07 [--level ...]
//   starsearch --trace Garden07 --stat 1 --trick 0 --input "tap@5 tap@40 hold@46-90" [--key KEY]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "app/runtime/ScriptPlayer.h"
#include "engine/core/InstallPaths.h"
#include "engine/scene/SceneLoader.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/LevelScene.h"
#include "tools/starsearch/DivePlay.h"
#include "tools/starsearch/Person.h"
#include "tools/starsearch/WitnessFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int maxFrames = starsearch::maxDiveFrames;
constexpr int tricks = 12;
std::string dataDir = engine::defaultDataFolder();

// A star's best witness so far: the share of jittered variants that still earn it.
struct Found {
    int slot = 0;
    std::string key;
    starsearch::DiveSpec dive;
    int frames = 0, afterEnd = 0;
    int earned = -1;                 // of person::variants; -1 before any witness
    bool replayed = false;           // the replay's first variants earn it in at least half
    bool person = true;              // false: a dive kept from before that no person dive replaced
    int tries = 0;                   // witnesses measured
    int trick = -1, trickTries = 0;  // the trick searched last, and its witnesses measured
    bool everyTrick = false;         // no robust witness in the first tries: search every trick
    bool robust() const {
        return person && replayed &&
               earned >=
                   static_cast<int>(starsearch::person::robust * starsearch::person::variants);
    }
    double tolerance() const {
        return std::max(0, earned) / static_cast<double>(starsearch::person::variants);
    }
};

// Stars that come after the dive's end: the cone count, and obstacles that a crashed body
// still reaches.
bool needsTimeAfterEnd(const game::GoalRow& row) {
    if (row.coneRule()) return true;
    for (const auto& s : row.flightStars())
        if (s.kind != game::StarKind::flightRing && s.kind != game::StarKind::flightDuck)
            return true;
    return false;
}

int forcedJumpFrame(const std::string& scene, int stat, int firstTap) {
    const auto out = starsearch::playDive(
        {scene, stat, 0, "tap@" + std::to_string(firstTap), ":memory:", dataDir}, maxFrames, 0);
    return out.jumpFrame ? out.jumpFrame : firstTap + 120;
}

int designStat(const std::string& scene) {
    std::ifstream in(dataDir + "/levels/" + scene + ".json");
    // With exceptions off, a missing or malformed file yields a discarded value instead of ending
    // the search here.
    const Json j = Json::parse(in, nullptr, false);
    return std::max(1, game::designStatLevel(j));
}

// A wrecking ball makes the moment of the jump matter, so searchLevel tries more first taps for
// such a level.
bool movingObstacle(const game::GoalRow& row) {
    for (const auto& s : row.flightStars())
        if (s.kind == game::StarKind::flightWreckingBall) return true;
    return false;
}

// Measures a witness's tolerance into f when it may beat f's best: the replay's variants first.
void measure(Found& f, const starsearch::DiveSpec& dive, int frames, int afterEnd) {
    namespace person = starsearch::person;
    ++f.tries;
    const int first = starsearch::variantsEarned(dive, f.key, afterEnd, 0, person::replayed);
    const bool replayed = 2 * first >= person::replayed;
    const int needed = std::max(f.earned + 1, 0) - first;
    const int earned =
        first + starsearch::variantsEarned(dive, f.key, afterEnd, person::replayed,
                                           person::variants - person::replayed, needed);
    // A witness the replay can keep beats one it cannot, then the larger share wins.
    if (f.earned < 0 || (replayed && !f.replayed) ||
        (replayed == f.replayed && earned > f.earned)) {
        f.dive = dive;
        f.frames = frames;
        f.afterEnd = afterEnd;
        f.earned = earned;
        f.replayed = replayed;
    }
}

// The dives searched, as a person makes them at the level's design stat: every aim from the
// game's first chance to the forced jump, no hold or a hold pressed a little after the jump and
// released at one of several lengths or held to the end, and every trick.
struct Grid {
    std::vector<int> firstTaps, aims;        // aim 0: never tap, the forced jump
    std::vector<std::pair<int, int>> holds;  // delay after the jump, length (0: to the end)
};

Grid gridFor(const game::GoalRow& row, int forcedAfter) {
    Grid g;
    g.firstTaps = {5};
    if (movingObstacle(row))
        for (int f = 20; f <= 185; f += 30) g.firstTaps.push_back(f);
    for (int a : {30, 45, 22, 60, 75, 16, 90, 110, forcedAfter - 10})
        if (a >= starsearch::person::minAim && a < forcedAfter &&
            std::find(g.aims.begin(), g.aims.end(), a) == g.aims.end())
            g.aims.push_back(a);
    g.aims.push_back(0);
    g.holds = {{-1, -1}, {8, 0}, {8, 15}, {8, 30},  {8, 45}, {8, 60},
               {8, 80},  {6, 0}, {14, 0}, {14, 30}, {14, 60}};
    return g;
}

// Searches one level; every star's most tolerant witness.
std::vector<Found> searchLevel(const game::GoalRow& row) {
    namespace person = starsearch::person;
    std::vector<Found> found(static_cast<size_t>(row.starCount()));
    for (int i = 0; i < row.starCount(); ++i) {
        found[static_cast<size_t>(i)].slot = i;
        found[static_cast<size_t>(i)].key = row.starKey(i);
    }
    const int after = needsTimeAfterEnd(row) ? 300 : 0;
    const int stat = designStat(row.scene);
    const int forcedAfter = forcedJumpFrame(row.scene, stat, 5) - 5;
    const Grid g = gridFor(row, forcedAfter);
    // A star's search ends at a witness this sure, or after a few measured witnesses. One
    // without a robust witness by then goes on, a few witnesses per trick, through every trick:
    // a trick that holds its pitch makes clean entries no spinning trick can.
    constexpr int triesPerTrick = 6;
    auto done = [](const Found& f) {
        return f.earned >= person::variants - 2 ||
               (f.tries >= triesPerTrick && f.robust() && !f.everyTrick) ||
               (f.earned >= person::variants * 7 / 10 && f.tries >= 3);
    };
    std::set<std::tuple<int, int, int, size_t>> measured;  // slot, first tap, aim, hold
    // The tricks outermost: most stars do not care which, and are settled in the first pass.
    for (int trick = 0; trick < tricks; ++trick)
        for (int first : g.firstTaps)
            for (int aim : g.aims)
                for (size_t h = 0; h < g.holds.size(); ++h) {
                    if (std::all_of(found.begin(), found.end(), done)) return found;
                    starsearch::PersonDive p;
                    p.firstTap = first;
                    p.jumpTap = aim ? first + aim : 0;
                    const int jump = aim ? first + aim : first + forcedAfter;
                    const auto [delay, length] = g.holds[h];
                    if (delay >= 0) {
                        p.holdStart = jump + delay;
                        p.holdEnd = length == 0 ? maxFrames : p.holdStart + length;
                    }
                    const starsearch::DiveSpec dive{row.scene, stat,       trick,
                                                    p.input(), ":memory:", dataDir};
                    const auto out = starsearch::playDive(dive, maxFrames, after);
                    if (!starsearch::isPersonDive(p, out.jumpFrame)) continue;
                    for (Found& f : found) {
                        if (done(f)) continue;
                        auto k = out.starKeys.find(f.key);
                        if (k == out.starKeys.end() || k->second == 0) continue;
                        // One measure per aim and hold: the tricks seldom change the timing.
                        if (!measured.insert({f.slot, first, aim, h}).second && f.robust())
                            continue;
                        if (f.trick != trick) {
                            f.trick = trick;
                            f.trickTries = 0;
                        }
                        if (f.trickTries++ >= triesPerTrick) continue;
                        measure(f, dive, out.frames, after);
                        if (f.tries == triesPerTrick && !f.robust()) f.everyTrick = true;
                    }
                }
    return found;
}

// The witnesses of the table the search starts from, by star key.
std::map<std::string, Json> earlier;

// A star no person dive earns keeps the dive it had, measured the same way, so that every star
// still has a witness that replays.
void keepEarlier(Found& f, const std::string& scene) {
    auto it = earlier.find(f.key);
    if (f.earned >= 0 || it == earlier.end()) return;
    const Json& w = it->second;
    const starsearch::DiveSpec dive{scene, w["stat"], w["trick"], w["input"], ":memory:", dataDir};
    const auto out = starsearch::playDive(dive, maxFrames, w["afterEnd"]);
    auto k = out.starKeys.find(f.key);
    if (k == out.starKeys.end() || k->second == 0) return;
    measure(f, dive, out.frames, w["afterEnd"]);
    f.person = false;
}

Json toJson(const Found& f, const std::string& scene) {
    Json j = {{"scene", scene},      {"slot", f.slot},         {"key", f.key},
              {"stat", f.dive.stat}, {"trick", f.dive.trick},  {"input", f.dive.input},
              {"frames", f.frames},  {"afterEnd", f.afterEnd}, {"tolerance", f.tolerance()}};
    if (!f.person) j["person"] = false;
    if (!f.replayed) j["replayed"] = false;
    return j;
}

int trace(const std::string& scene, int stat, int trick, const std::string& input,
          const std::string& key) {
    const auto out = starsearch::playDive(
        {scene, stat, trick, input, ":memory:", dataDir}, maxFrames, 30,
        [](engine::Engine& e, int f) {
            if (f % 5) return;
            if (engine::Object* body = diver::findNamedObject(e, "Diver/Body")) {
                const glm::vec3 p = body->transform().position();
                std::printf("%4d  x %6.2f  y %6.2f  z %6.2f\n", f, p.x, p.y, p.z);
            }
        });
    std::printf("ended at %d (%s)\n", out.endFrame, out.crashed ? "crash" : "water");
    for (const auto& [k, v] : out.starKeys) std::printf("  %s = %d\n", k.c_str(), v);
    if (!key.empty()) {
        namespace person = starsearch::person;
        const int earned = starsearch::variantsEarned(
            {scene, stat, trick, input, ":memory:", dataDir}, key, 300, 0, person::variants);
        std::printf("%s earned in %d of %d jittered variants\n", key.c_str(), earned,
                    person::variants);
    }
    return 0;
}

struct Options {
    std::vector<std::string> levels;
    bool all = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() - 2));
    std::string write, traceScene, input, key;
    int stat = 1, trick = 0;
};

// False, having said why, on an unknown option or one without its value.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "starsearch: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--all")
            o.all = true;
        else if (a == "--level")
            o.levels.push_back(next());
        else if (a == "--jobs")
            o.jobs = std::stoi(next());
        else if (a == "--data")
            dataDir = next();
        else if (a == "--write")
            o.write = next();
        else if (a == "--trace")
            o.traceScene = next();
        else if (a == "--stat")
            o.stat = std::stoi(next());
        else if (a == "--trick")
            o.trick = std::stoi(next());
        else if (a == "--input")
            o.input = next();
        else if (a == "--key")
            o.key = next();
        else {
            std::cerr << "starsearch: unknown option " << a << "\n";
            return false;
        }
    }
    return true;
}

// The witnesses found, by level and slot.
using ByLevel = std::map<std::string, std::map<int, Json>>;

// Searches the levels in forked workers, each writing its witnesses to a file of its own.
ByLevel searchInWorkers(const std::vector<const game::GoalRow*>& rows, int jobs) {
    const fs::path dir = fs::temp_directory_path() / ("starsearch-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            std::ofstream out(dir / (std::to_string(k) + ".jsonl"));
            for (size_t i = static_cast<size_t>(k); i < rows.size();
                 i += static_cast<size_t>(jobs)) {
                for (Found& f : searchLevel(*rows[i])) {
                    keepEarlier(f, rows[i]->scene);
                    if (f.earned >= 0) out << toJson(f, rows[i]->scene).dump() << "\n";
                }
                out << Json{{"done", rows[i]->scene}}.dump() << "\n";
                out.flush();
            }
            _exit(0);
        }
        workers.push_back(pid);
    }
    for (pid_t p : workers) waitpid(p, nullptr, 0);
    ByLevel byLevel;
    for (int k = 0; k < jobs; ++k) {
        std::ifstream in(dir / (std::to_string(k) + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            const Json j = Json::parse(line);
            if (j.contains("slot")) byLevel[j["scene"]][j["slot"].get<int>()] = j;
        }
    }
    fs::remove_all(dir);
    return byLevel;
}

// Prints a line a star and returns the witnesses in the rows' order; found counts the robust
// ones, stars all of them.
std::vector<Json> reportStars(const std::vector<const game::GoalRow*>& rows, ByLevel& byLevel,
                              int& found, int& stars) {
    std::vector<Json> witnesses;
    for (const game::GoalRow* row : rows) {
        for (int i = 0; i < row->starCount(); ++i) {
            ++stars;
            auto lv = byLevel.find(row->scene);
            const Json* w = nullptr;
            if (lv != byLevel.end() && lv->second.count(i)) w = &lv->second[i];
            if (!w) {
                std::printf("%-10s star %d %-16s MISSING: no witness\n", row->scene.c_str(), i,
                            row->starKey(i).c_str());
                continue;
            }
            witnesses.push_back(*w);
            const double tol = (*w)["tolerance"];
            const bool ok = w->value("person", true) && w->value("replayed", true) &&
                            tol >= starsearch::person::robust;
            found += ok;
            std::printf("%-10s star %d %-16s %s: tolerance %.2f, stat %d, trick %d, \"%s\"\n",
                        row->scene.c_str(), i, row->starKey(i).c_str(),
                        ok                            ? "found"
                        : !w->value("person", true)   ? "MISSING (not a person's dive)"
                        : !w->value("replayed", true) ? "MISSING (the replay's variants miss)"
                                                      : "MISSING (below half)",
                        tol, (*w)["stat"].get<int>(), (*w)["trick"].get<int>(),
                        (*w)["input"].get<std::string>().c_str());
        }
    }
    return witnesses;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;
    if (!o.traceScene.empty()) return trace(o.traceScene, o.stat, o.trick, o.input, o.key);
    for (const Json& w :
         starsearch::readWitnesses(o.write.empty() ? dataDir + "/tables/witnesses.json" : o.write))
        earlier[w.value("key", "")] = w;
    const game::GoalTable& table = game::LevelGoal::table();
    engine::SceneLoader loader(dataDir);
    std::vector<const game::GoalRow*> rows;
    for (const auto& row : table.rows())
        if ((o.all || std::find(o.levels.begin(), o.levels.end(), row.scene) != o.levels.end()) &&
            loader.hasScene(row.scene))
            rows.push_back(&row);
    if (rows.empty()) {
        std::cerr << "starsearch: no level to search (--all or --level NAME)\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const int jobs = std::min<int>(o.jobs, static_cast<int>(rows.size()));
    ByLevel byLevel = searchInWorkers(rows, jobs);
    int stars = 0, foundCount = 0;
    const std::vector<Json> witnesses = reportStars(rows, byLevel, foundCount, stars);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d of %d stars with person witnesses in %zu levels (%.0f s, %d jobs)\n",
                foundCount, stars, rows.size(), secs, jobs);
    if (!o.write.empty()) {
        // The witnesses of levels not searched this time stay; all in the goal table's order.
        std::set<std::string> searched;
        for (const game::GoalRow* row : rows) searched.insert(row->scene);
        std::vector<std::string> order;
        for (const auto& row : table.rows()) order.push_back(row.scene);
        starsearch::writeWitnesses(o.write, witnesses, searched, order);
    }
    return foundCount == stars ? 0 : 1;
}
