#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Small building blocks for the sound recipes. Everything is deterministic: the noise comes from a
// seeded generator of our own, never from the standard library's distributions.
namespace synth {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;

using Buffer = std::vector<double>;

inline size_t samplesFor(double seconds) {
    return static_cast<size_t>(std::lround(seconds * rate));
}

inline double timeOf(size_t i) {
    return static_cast<double>(i) / rate;
}

// splitmix64: tiny, fast, and the same on every platform.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double white() { return unit() * 2.0 - 1.0; }
    double range(double a, double b) { return a + (b - a) * unit(); }

  private:
    uint64_t state_;
};

// A second-order filter after the well-known cookbook formulas; the frequency may change per
// sample.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double q) : kind_(kind), q_(q) {}

    double step(double x, double frequency) {
        if (frequency != frequency_) tune(frequency);
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    void tune(double frequency) {
        frequency_ = frequency;
        const double f = std::fmin(std::fmax(frequency, 10.0), rate * 0.45);
        const double w = 2.0 * pi * f / rate;
        const double alpha = std::sin(w) / (2.0 * q_);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind_) {
            case Kind::LowPass:
                b0 = (1.0 - c) / 2.0;
                b1 = 1.0 - c;
                b2 = b0;
                break;
            case Kind::HighPass:
                b0 = (1.0 + c) / 2.0;
                b1 = -(1.0 + c);
                b2 = b0;
                break;
            case Kind::BandPass:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
        }
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    Kind kind_;
    double q_;
    double frequency_ = -1.0;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rises over `attack` seconds, then falls away with time constant `decay`.
inline double hit(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A sine whose frequency moves exponentially from f0 to f1 over `glide` seconds, then holds.
inline double glideSine(double t, double f0, double f1, double glide, double phase = 0.0) {
    // Phase is the integral of the frequency, so the glide has no clicks.
    const double k = std::log(f1 / f0) / glide;
    const double cycles = t < glide ? f0 * (std::exp(k * t) - 1.0) / k
                                    : f0 * (std::exp(k * glide) - 1.0) / k + f1 * (t - glide);
    return std::sin(2.0 * pi * cycles + phase);
}

// A buffer of `seconds`, each sample from fn(t).
template <class Fn>
Buffer render(double seconds, Fn&& fn) {
    Buffer b(samplesFor(seconds));
    for (size_t i = 0; i < b.size(); ++i) b[i] = fn(timeOf(i));
    return b;
}

// A small bubble: a short rising sine chirp.
inline Buffer bubble(double f0, double rise, double length) {
    return render(length, [=](double t) {
        return glideSine(t, f0, f0 * rise, length * 0.6) * hit(t, 0.002, length * 0.35);
    });
}

inline double noteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds `src` into `dst` from sample `at`, wrapping around the end when `wrap` (loops).
inline void mixInto(Buffer& dst, const Buffer& src, size_t at, double gain, bool wrap) {
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

// Scales to the given peak.
inline void normalise(Buffer& b, double peak) {
    double m = 0.0;
    for (double v : b) m = std::fmax(m, std::fabs(v));
    if (m > 0.0)
        for (double& v : b) v *= peak / m;
}

// Short fades at both ends, so a one-shot sound neither starts nor ends with a click.
inline void fadeEnds(Buffer& b, double inSeconds, double outSeconds) {
    const size_t in = std::min(b.size(), samplesFor(inSeconds));
    const size_t out = std::min(b.size(), samplesFor(outSeconds));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / out;
}

// Runs the filters of a loop over it twice and keeps the second pass, so their state at the end
// meets their state at the start and the loop has no seam. sampleAt(i) may depend only on i (fixed
// input arrays, modulation periodic over n) and on the filters it steps.
template <class Fn>
Buffer circular(size_t n, Fn&& sampleAt) {
    Buffer out(n);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) out[i] = sampleAt(i);
    return out;
}

}  // namespace synth
