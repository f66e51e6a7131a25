/*
 * Keeps frame times in the order they were added and derives the statistics from a sorted copy, so
 * the written file stays chronological.
 */
#include "app/runtime/FrameTimes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace diver {

double FrameTimes::percentile(double q) const {
    if (ms_.empty()) return 0.0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // With 10 frames, q 0.95 gives 9.5, rounded up to rank 10, which is index 9. Rank is at least
    // 1, so q 0 gives the smallest time.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    return sorted[static_cast<size_t>(std::max(rank, 1.0)) - 1];
}

std::string FrameTimes::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "%zu frames: p50 %.1f ms, p95 %.1f ms, worst %.1f ms",
                  ms_.size(), percentile(0.5), percentile(0.95), percentile(1.0));
    return line;
}

bool FrameTimes::write(const std::string& path, std::string& problem) const {
    std::ofstream out(path);
    for (double ms : ms_) {
        char line[32];
        std::snprintf(line, sizeof line, "%.3f\n", ms);
        out << line;
    }
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (out) return true;
    problem = path + ": cannot write the frame times (" + std::strerror(errno) + ")";
    return false;
}

}  // namespace diver
