#pragma once

#include <string>
#include <vector>

namespace diver {

// The window's frame times, kept for `--frame-times FILE`: each frame's time to the file, one a
// line in milliseconds, and the median, the 95th percentile and the worst frame as a line of text.
class FrameTimes {
  public:
    void add(double seconds) { ms_.push_back(seconds * 1e3); }
    size_t count() const { return ms_.size(); }

    // The time below which a fraction q (0 to 1] of the frames took, nearest rank; 0 with none.
    double percentile(double q) const;
    // "N frames: p50 X ms, p95 Y ms, worst Z ms".
    std::string summary() const;
    // Writes every frame's time; false, with the reason in `problem`, when the file fails.
    bool write(const std::string& path, std::string& problem) const;

  private:
    std::vector<double> ms_;
};

}  // namespace diver
