#pragma once

#include <cstdint>

namespace engine {

// Seedable generator with its own mapping to ranges, so a seed plays the same on every platform.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t next();
    // A whole number in [a, b); a when b <= a.
    int range(int a, int b);
    // A float in [a, b].
    float range(float a, float b);
    float value() { return range(0.0f, 1.0f); }

  private:
    uint64_t state_[2] = {};
};

}  // namespace engine
