#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A sound file that cannot be used, or a clip that is not there; the message names the file.
class AudioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Decoded 16-bit PCM, interleaved when stereo. Immutable once made; copies share the id, and with
// it a back end's buffer, because they hold the same samples.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;
    // A clip read for its length only (a run that makes no sound) keeps no samples, only how many
    // frames it has.
    size_t unreadFrames = 0;
    uint64_t id = nextId();

    size_t frameCount() const {
        if (unreadFrames) return unreadFrames;
        return channels > 0 ? samples.size() / channels : 0;
    }
    // Seconds at pitch 1.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }

  private:
    static uint64_t nextId() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
};

}  // namespace engine
