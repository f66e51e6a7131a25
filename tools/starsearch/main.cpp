// Plays every level headless over the dives a player can make and reports, for every star
// slot, whether some dive earns it and which: the witness.
//
//   starsearch --all [--jobs N] [--write FILE] [--data DIR]
//   starsearch --level Garden07 [--level ...]
//   starsearch --trace Garden07 --stat 1 --trick 0 --input "tap@5 tap@40 hold@42-90"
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
#include "game/dive/FlipController.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/LevelScene.h"
#include "tools/starsearch/DivePlay.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int maxFrames = 20 * 60;
constexpr int tricks = 12;
std::string dataDir = engine::defaultDataFolder();

struct Found {
    int slot = 0;
    std::string key;
    starsearch::DiveSpec dive;
    int frames = 0, afterEnd = 0;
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

int forcedJumpFrame(const std::string& scene, int firstTap) {
    int forced = 0;
    starsearch::playDive({scene, 1, 0, "tap@" + std::to_string(firstTap), ":memory:", dataDir},
                         maxFrames, 0, [&](engine::Engine&, int f) {
                             if (!forced && !game::FlipController::isWaiting) forced = f;
                         });
    return forced ? forced : firstTap + 120;
}

int designStat(const std::string& scene) {
    std::ifstream in(dataDir + "/levels/" + scene + ".json");
    const Json j = Json::parse(in, nullptr, false);
    return std::max(1, game::designStatLevel(j));
}

bool movingObstacle(const game::GoalRow& row) {
    for (const auto& s : row.flightStars())
        if (s.kind == game::StarKind::flightWreckingBall) return true;
    return false;
}

// Searches one level; every found slot with its witness.
std::vector<Found> searchLevel(const game::GoalRow& row) {
    std::vector<Found> found;
    std::set<int> missing;
    for (int i = 0; i < row.starCount(); ++i) missing.insert(i);
    const int after = needsTimeAfterEnd(row) ? 300 : 0;
    const int design = designStat(row.scene);
    std::vector<int> stats = {design};
    if (design != 1) stats.push_back(1);
    if (design > 2) stats.push_back((design + 1) / 2);
    std::vector<int> firstTaps = {5};
    if (movingObstacle(row))
        for (int f = 20; f <= 185; f += 15) firstTaps.push_back(f);
    const int forcedAfter = forcedJumpFrame(row.scene, 5) - 5;
    std::vector<int> aims = {16, 30, 45, 60, 75, 90, forcedAfter - 2};
    aims.erase(std::remove_if(aims.begin(), aims.end(), [&](int a) { return a >= forcedAfter; }),
               aims.end());
    aims.push_back(0);                                                 // never tap: the forced jump
    const int holdLengths[] = {-1, 0, 8, 16, 24, 32, 44, 56, 70, 90};  // -1 none, 0 to the end
    for (int stat : stats)
        for (int first : firstTaps)
            for (int aim : aims)
                for (int hold : holdLengths)
                    for (int trick = 0; trick < tricks; ++trick) {
                        if (missing.empty()) return found;
                        const int jump = aim ? first + aim : first + forcedAfter;
                        std::string input = "tap@" + std::to_string(first);
                        if (aim) input += " tap@" + std::to_string(jump);
                        if (hold >= 0)
                            input += " hold@" + std::to_string(jump + 2) + "-" +
                                     std::to_string(hold == 0 ? maxFrames : jump + 2 + hold);
                        const starsearch::DiveSpec dive{row.scene, stat,       trick,
                                                        input,     ":memory:", dataDir};
                        const auto out = starsearch::playDive(dive, maxFrames, after);
                        for (auto it = missing.begin(); it != missing.end();) {
                            const std::string key = row.starKey(*it);
                            auto k = out.starKeys.find(key);
                            if (k != out.starKeys.end() && k->second != 0) {
                                found.push_back({*it, key, dive, out.frames, after});
                                it = missing.erase(it);
                            } else {
                                ++it;
                            }
                        }
                    }
    return found;
}

Json toJson(const Found& f, const std::string& scene) {
    return {{"scene", scene},      {"slot", f.slot},        {"key", f.key},
            {"stat", f.dive.stat}, {"trick", f.dive.trick}, {"input", f.dive.input},
            {"frames", f.frames},  {"afterEnd", f.afterEnd}};
}

// A witness on one line, spaced the way the data files are: {"key": value, ...}.
std::string oneLine(const Json& w) {
    std::string s = "{";
    for (auto it = w.begin(); it != w.end(); ++it)
        s += (s.size() > 1 ? ", " : "") + Json(it.key()).dump() + ": " + it.value().dump();
    return s + "}";
}

int trace(const std::string& scene, int stat, int trick, const std::string& input) {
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
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> levels;
    bool all = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() - 2));
    std::string write, traceScene, input;
    int stat = 1, trick = 0;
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
            all = true;
        else if (a == "--level")
            levels.push_back(next());
        else if (a == "--jobs")
            jobs = std::stoi(next());
        else if (a == "--data")
            dataDir = next();
        else if (a == "--write")
            write = next();
        else if (a == "--trace")
            traceScene = next();
        else if (a == "--stat")
            stat = std::stoi(next());
        else if (a == "--trick")
            trick = std::stoi(next());
        else if (a == "--input")
            input = next();
        else {
            std::cerr << "starsearch: unknown option " << a << "\n";
            return 2;
        }
    }
    if (!traceScene.empty()) return trace(traceScene, stat, trick, input);
    const game::GoalTable& table = game::LevelGoal::table();
    engine::SceneLoader loader(dataDir);
    std::vector<const game::GoalRow*> rows;
    for (const auto& row : table.rows())
        if ((all || std::find(levels.begin(), levels.end(), row.scene) != levels.end()) &&
            loader.hasScene(row.scene))
            rows.push_back(&row);
    if (rows.empty()) {
        std::cerr << "starsearch: no level to search (--all or --level NAME)\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const fs::path dir = fs::temp_directory_path() / ("starsearch-" + std::to_string(getpid()));
    fs::create_directories(dir);
    jobs = std::min<int>(jobs, static_cast<int>(rows.size()));
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            std::ofstream out(dir / (std::to_string(k) + ".jsonl"));
            for (size_t i = static_cast<size_t>(k); i < rows.size();
                 i += static_cast<size_t>(jobs)) {
                for (const Found& f : searchLevel(*rows[i]))
                    out << toJson(f, rows[i]->scene).dump() << "\n";
                out << Json{{"done", rows[i]->scene}}.dump() << "\n";
                out.flush();
            }
            _exit(0);
        }
        workers.push_back(pid);
    }
    for (pid_t p : workers) waitpid(p, nullptr, 0);
    std::map<std::string, std::map<int, Json>> byLevel;
    for (int k = 0; k < jobs; ++k) {
        std::ifstream in(dir / (std::to_string(k) + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            const Json j = Json::parse(line);
            if (j.contains("slot")) byLevel[j["scene"]][j["slot"].get<int>()] = j;
        }
    }
    fs::remove_all(dir);
    int stars = 0, foundCount = 0;
    Json witnesses = Json::array();
    for (const game::GoalRow* row : rows) {
        for (int i = 0; i < row->starCount(); ++i) {
            ++stars;
            auto lv = byLevel.find(row->scene);
            const Json* w = nullptr;
            if (lv != byLevel.end() && lv->second.count(i)) w = &lv->second[i];
            if (w) {
                ++foundCount;
                witnesses.push_back(*w);
                std::printf("%-10s star %d %-16s found: stat %d, trick %d, \"%s\"\n",
                            row->scene.c_str(), i, row->starKey(i).c_str(), (*w)["stat"].get<int>(),
                            (*w)["trick"].get<int>(), (*w)["input"].get<std::string>().c_str());
            } else {
                std::printf("%-10s star %d %-16s NOT FOUND\n", row->scene.c_str(), i,
                            row->starKey(i).c_str());
            }
        }
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d of %d stars found in %zu levels (%.0f s, %d jobs)\n", foundCount, stars,
                rows.size(), secs, jobs);
    if (!write.empty()) {
        // The witnesses of levels not searched this time stay; all in the goal table's order.
        std::set<std::string> searched;
        for (const game::GoalRow* row : rows) searched.insert(row->scene);
        std::map<std::string, std::vector<Json>> kept;
        if (std::ifstream old(write); old) {
            const Json j = Json::parse(old, nullptr, false);
            if (j.is_object() && j.contains("witnesses"))
                for (const Json& w : j["witnesses"])
                    if (!searched.count(w.value("scene", "")))
                        kept[w.value("scene", "")].push_back(w);
        }
        for (const Json& w : witnesses) kept[w["scene"].get<std::string>()].push_back(w);
        witnesses = Json::array();
        for (const auto& row : table.rows())
            for (const Json& w : kept[row.scene]) witnesses.push_back(w);
        std::ofstream out(write);
        out << "{\n  \"witnesses\": [\n";
        for (size_t i = 0; i < witnesses.size(); ++i)
            out << "    " << oneLine(witnesses[i]) << (i + 1 < witnesses.size() ? ",\n" : "\n");
        out << "  ]\n}\n";
    }
    return foundCount == stars ? 0 : 1;
}
