/*
 * Produces repeatable pseudo-random numbers: a seed is spread over two state words, next() steps
 * them, and the ranges map its 64 bits.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

// splitMix advances seed by reference, so the two words differ and cannot both be zero, a state
// next() would never leave.
void Random::setSeed(uint64_t seed) {
    state_[0] = splitMix(seed);
    state_[1] = splitMix(seed);
}

uint64_t Random::next() {
    // xorshift128+
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow int. range(3, 8) with a draw of 17 gives 3 + 17 % 5
    // = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

float Random::range(float a, float b) {
    // 24 random bits over [0, 1] inclusive of both ends.
    const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1ULL << 24) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace engine
