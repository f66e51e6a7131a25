// Plays the same dive on every level, each beside a Garden01 dive in the same process, and
// prints each level's cost as a ratio to Garden01's, worst first.
//
//   bench_all_levels [--reps N] [--level NAME ...]
//
// A repetition plays Garden01 and then the level, level after level; a level's ratio is the
// median over the repetitions of its dive's time over the Garden01 dive just before it, so a
// machine loaded by others weighs on both alike. Times are the thread's CPU time. Under
// callgrind, `--toggle-collect=timedDive` counts the dives alone.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/WholeDive.h"

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Dive {
    double seconds = 0;
    long frames = 0;
};

[[gnu::noinline]] Dive timedDive(diver::Runtime& rt) {
    const double start = threadSeconds();
    const long frames = bench::playDive(rt);
    return {threadSeconds() - start, frames};
}

Dive dive(const std::string& level) {
    auto run = bench::loadedLevel(level);
    return timedDive(*run);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::vector<std::string> allLevels() {
    std::vector<std::string> names;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(DIVER_DATA_DIR) + "/levels"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Row {
    std::string level;
    std::vector<double> ratios, perFrame, ms;
    long frames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int reps = 5;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
            levels.emplace_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--reps N] [--level NAME ...]\n", argv[0]);
            return 2;
        }
    }
    if (levels.empty()) levels = allLevels();
    std::vector<Row> rows(levels.size());
    std::vector<double> anchorMs;
    long anchorFrames = 0;
    for (size_t l = 0; l < levels.size(); ++l) rows[l].level = levels[l];
    for (int r = 0; r < reps; ++r) {
        for (Row& row : rows) {
            const Dive anchor = dive("Garden01");
            const Dive d = dive(row.level);
            if (anchor.frames < 0 || d.frames < 0) {
                std::fprintf(stderr, "%s: no result in 2000 frames\n",
                             anchor.frames < 0 ? "Garden01" : row.level.c_str());
                return 1;
            }
            anchorFrames = anchor.frames;
            anchorMs.push_back(anchor.seconds * 1e3);
            row.frames = d.frames;
            row.ms.push_back(d.seconds * 1e3);
            row.ratios.push_back(d.seconds / anchor.seconds);
            row.perFrame.push_back((d.seconds / static_cast<double>(d.frames)) /
                                   (anchor.seconds / static_cast<double>(anchor.frames)));
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return median(a.ratios) > median(b.ratios); });
    std::printf("Garden01 dive: %.2f ms CPU over %ld frames (median of %zu)\n", median(anchorMs),
                anchorFrames, anchorMs.size());
    std::printf("%-12s %9s %7s %10s %10s\n", "level", "dive ms", "frames", "÷Garden01",
                "per frame");
    int above = 0;
    for (const Row& row : rows) {
        const double ratio = median(row.ratios);
        if (ratio > 1.3) ++above;
        std::printf("%-12s %9.2f %7ld %9.2fx %9.2fx\n", row.level.c_str(), median(row.ms),
                    row.frames, ratio, median(row.perFrame));
    }
    std::printf("%d of %zu levels above 1.3x Garden01 (median of %d repetitions each)\n", above,
                rows.size(), reps);
    return 0;
}
