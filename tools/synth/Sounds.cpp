/*
 * Builds the clips as buffers of doubles, each recipe working out its formula sample by sample.
 * One-shots pass through render and then oneShot, which fades the ends and sets the peak. Loops
 * run fixed noise arrays through circular, or mix notes with wrap-around, and finish in loopOf,
 * which sets the peak without fading. Noise generators and filters are local to a recipe, so clips
 * cannot affect one another, but they carry state between samples and need them in rising order.
 */
#include "tools/synth/Sounds.h"

#include <array>
#include <functional>

namespace synth {

namespace {

using Kind = Biquad::Kind;

// A buffer of `seconds`, each sample from fn(t).
Buffer render(double seconds, const std::function<double(double)>& fn) {
    Buffer b(samplesFor(seconds));
    // Calls fn once per sample in rising time. Callers rely on this, because their lambdas advance
    // noise, filters or a running phase on each call.
    for (size_t i = 0; i < b.size(); ++i) b[i] = fn(timeOf(i));
    return b;
}

// Fading comes before scaling so that the peak is measured on the faded signal. The other way
// round, a click loudest in its first millisecond (about 22 samples) would end up below `peak`. A
// silent buffer stays silent.
Buffer oneShot(Buffer b, double peak = 0.89) {
    fadeEnds(b, 0.001, 0.01);
    normalise(b, peak);
    return b;
}

// Sum of exponentially decaying sine partials: a struck hollow body.
struct Partial {
    double frequency, decay, level;
};
double struck(double t, const std::vector<Partial>& partials) {
    double s = 0.0;
    for (auto& p : partials)
        s += p.level * std::sin(2.0 * pi * p.frequency * t) * hit(t, 0.0008, p.decay);
    return s;
}

// A small bubble: a short rising sine chirp.
Buffer bubble(double f0, double rise, double length) {
    // Glide and decay scale with the length: 0.05 s gives a 0.03 s glide and a 0.0175 s decay.
    // `rise` must not be 1, or glideSine divides zero by zero.
    return render(length, [=](double t) {
        return glideSine(t, f0, f0 * rise, length * 0.6) * hit(t, 0.002, length * 0.35);
    });
}

// --- interface ---------------------------------------------------------------------------------

Buffer click1() {
    Noise noise(101);
    Biquad high(Kind::HighPass, 0.7);
    return oneShot(render(0.07, [&](double t) {
        const double tone =
            0.8 * std::sin(2 * pi * 1700 * t) + 0.3 * std::sin(2 * pi * 3400 * t + 0.5);
        // An attack of 0 skips the division in hit, because t < attack is false at t = 0, so the
        // noise starts at full level.
        return tone * hit(t, 0.0005, 0.012) +
               0.4 * high.step(noise.white(), 3000) * hit(t, 0, 0.002);
    }));
}

Buffer switchClick(uint64_t seed, double f0, double f1) {
    Noise noise(seed);
    Biquad band(Kind::BandPass, 1.5);
    return oneShot(render(0.15, [&](double t) {
        const double body = glideSine(t, f0, f1, 0.03) * hit(t, 0.001, 0.025) +
                            0.45 * glideSine(t, 2 * f0, 2 * f1, 0.03) * hit(t, 0.001, 0.012);
        return body + 0.5 * band.step(noise.white(), 2500) * hit(t, 0, 0.003);
    }));
}

Buffer blop() {
    return oneShot(render(0.2, [](double t) {
        const double env = hit(t, 0.004, 0.05);
        return (glideSine(t, 260, 640, 0.09) + 0.15 * glideSine(t, 520, 1280, 0.09)) * env;
    }));
}

Buffer purchase() {
    Noise noise(202);
    Biquad high(Kind::HighPass, 0.7);
    const std::array<std::pair<double, double>, 2> notes{{{0.0, 988.0}, {0.09, 1319.0}}};
    return oneShot(render(0.7, [&](double t) {
        double s = 0.0;
        for (auto [at, f] : notes) {
            // Each note has its own clock u, so its sines start at phase zero and its attack at u
            // = 0. Skipping negative u only saves work, since hit returns 0 there.
            const double u = t - at;
            if (u < 0) continue;
            s += (std::sin(2 * pi * f * u) + 0.35 * std::sin(2 * pi * 2 * f * u) +
                  0.12 * std::sin(2 * pi * 3 * f * u)) *
                 hit(u, 0.003, 0.22);
        }
        return s + 0.15 * high.step(noise.white(), 5000) * hit(t, 0.0, 0.03);
    }));
}

Buffer gift() {
    Noise noise(303);
    Biquad high(Kind::HighPass, 0.7);
    const std::array<int, 4> notes{84, 88, 91, 96};
    return oneShot(render(0.95, [&](double t) {
        double s = 0.0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const double u = t - 0.07 * static_cast<double>(k);
            if (u < 0) continue;
            const double f = noteFrequency(notes[k]);
            s += std::sin(2 * pi * f * u) * hit(u, 0.002, 0.3) +
                 0.25 * std::sin(2 * pi * 2.76 * f * u) * hit(u, 0.002, 0.08);
        }
        // hit returns 0 for negative time, so the noise is silent until 0.18 s, then swells to
        // full at 0.23 s. The filter still runs from the start.
        const double sparkle = high.step(noise.white(), 6000) * hit(t - 0.18, 0.05, 0.2);
        return s + 0.12 * sparkle;
    }));
}

// --- hits --------------------------------------------------------------------------------------

Buffer cone() {
    Noise noise(404);
    Biquad band(Kind::BandPass, 1.2);
    const std::vector<Partial> body{
        {480, 0.09, 1.0}, {1090, 0.05, 0.5}, {1730, 0.03, 0.3}, {2650, 0.02, 0.15}};
    return oneShot(render(0.3, [&](double t) {
        return struck(t, body) + 0.5 * band.step(noise.white(), 1500) * hit(t, 0, 0.008);
    }));
}

Buffer bone(uint64_t seed, double thump, const std::vector<Partial>& body) {
    Noise noise(seed);
    Biquad band(Kind::BandPass, 1.0);
    return oneShot(render(0.35, [&](double t) {
        const double low = glideSine(t, thump, thump / 2, 0.08) * hit(t, 0.002, 0.06);
        return low + struck(t, body) + 0.6 * band.step(noise.white(), 2500) * hit(t, 0, 0.006);
    }));
}

// --- air ---------------------------------------------------------------------------------------

Buffer woosh1() {
    Noise noise(505);
    // Two band-pass stages make the sweep narrow enough to be heard as one rising and falling air
    // tone rather than hiss.
    Biquad band1(Kind::BandPass, 1.4), band2(Kind::BandPass, 1.4);
    Biquad low(Kind::LowPass, 0.7);
    const double length = 0.75;
    return oneShot(render(length, [&](double t) {
        // The centre goes 300, 1600, 300 Hz. `length` must match the rendered time: past it shape
        // would turn negative and the fractional power below would give NaN.
        const double shape = std::sin(pi * t / length);
        const double centre = 300 + 1300 * shape * shape;
        const double n = noise.white();
        return (band2.step(band1.step(n, centre), centre) + 0.1 * low.step(n, 400)) *
               std::pow(shape, 1.5);
    }));
}

Buffer woosh2() {
    Noise noise(606);
    Biquad band1(Kind::BandPass, 1.2), band2(Kind::BandPass, 1.2);
    return oneShot(render(0.6, [&](double t) {
        // Equal times give equal pitch ratios: halfway, at 0.175 s, the centre is about 1039 Hz.
        // From 0.35 s min holds it at 2400 Hz.
        const double centre = 450 * std::pow(2400.0 / 450.0, std::min(t / 0.35, 1.0));
        return band2.step(band1.step(noise.white(), centre), centre) * hit(t, 0.15, 0.12);
    }));
}

// A short voiced "hup": a soft glottal buzz through two vowel formants.
Buffer jump() {
    Noise noise(707);
    Biquad f1(Kind::BandPass, 5.0), f2(Kind::BandPass, 6.0), breath(Kind::BandPass, 2.0);
    double phase = 0.0;
    return oneShot(render(0.4, [&](double t) {
        const double f0 = 190 + 40 * std::sin(pi * std::min(t / 0.25, 1.0));
        // The pitch changes from sample to sample, so the phase is summed up; sin(2 * pi * f0 * t)
        // would bend the pitch wrongly. It counts cycles, not radians.
        phase += f0 / rate;
        double buzz = 0.0;
        // Fourteen harmonics of at most 230 Hz reach 3220 Hz, well under half the sample rate, so
        // the buzz does not alias.
        for (int k = 1; k <= 14; ++k) buzz += std::sin(2 * pi * k * phase) / (k * std::sqrt(k));
        const double vowel = f1.step(buzz, 650 - 200 * std::min(t / 0.2, 1.0)) +
                             0.6 * f2.step(buzz, 1150 - 250 * std::min(t / 0.2, 1.0));
        // The huge decay makes hit a plain 20 ms rise and then a hold at 1, so the exponential
        // that takes over at 0.12 s also starts at 1 and there is no step.
        const double env = t < 0.12 ? hit(t, 0.02, 1e9) : std::exp(-(t - 0.12) / 0.07);
        return (vowel + 0.02 * breath.step(noise.white(), 1200)) * env;
    }));
}

// --- water -------------------------------------------------------------------------------------

struct SplashShape {
    uint64_t seed;
    // Seconds; must be greater than 0.3, because bubble starts are spread over length - 0.3.
    double length;
    double thump0, thump1, thumpLevel;  // low body hit (Hz, Hz, level); level 0 for none
    double cutoff, burstDecay;          // the spray burst: start cutoff, decay
    int bubbles;
};

Buffer splash(const SplashShape& s) {
    Noise noise(s.seed);
    Biquad burstFilter(Kind::LowPass, 0.7), bodyFilter(Kind::BandPass, 0.8),
        trickleFilter(Kind::BandPass, 0.7);
    Buffer b = render(s.length, [&](double t) {
        // With cutoff 5000 and burstDecay 0.3 the filter falls from 5500 Hz to about 2339 Hz after
        // 0.24 s, then settles towards 500 Hz.
        const double cutoff = s.cutoff * std::exp(-t / (s.burstDecay * 0.8)) + 500;
        double v = burstFilter.step(noise.white(), cutoff) * hit(t, 0.004, s.burstDecay);
        v += 0.5 * bodyFilter.step(noise.white(), 900) * hit(t, 0.02, s.burstDecay * 1.6);
        v += 0.12 * trickleFilter.step(noise.white(), 3500) * hit(t, 0.3, s.length * 0.25);
        // More than a shortcut: shapes without a thump pass 0 for both frequencies, and glideSine
        // would turn 0 / 0 into NaN, which a level of 0 does not cancel.
        if (s.thumpLevel > 0)
            v += s.thumpLevel * glideSine(t, s.thump0, s.thump1, 0.25) * hit(t, 0.005, 0.2);
        return v;
    });
    Noise place(s.seed + 1);
    for (int k = 0; k < s.bubbles; ++k) {
        const double u = place.unit();
        // With length 2, u = 0.5 gives 0.475 s. Starts stay at least 0.25 s before the end and a
        // bubble lasts at most 0.07 s, so none is cut off.
        const double at = 0.05 + (s.length - 0.3) * u * u;  // thicker early, thinning out
        const Buffer one =
            bubble(place.range(500, 1500), place.range(1.3, 1.8), place.range(0.03, 0.07));
        mixInto(b, one, samplesFor(at), 0.3 * (1.0 - at / s.length), false);
    }
    return oneShot(std::move(b));
}

Buffer crash(uint64_t seed, double thud, double squelchFrom, double squelchTo) {
    Noise noise(seed);
    Biquad splat(Kind::LowPass, 0.7), squelch(Kind::BandPass, 3.0);
    return oneShot(render(0.5, [&](double t) {
        const double sweep =
            squelchFrom * std::pow(squelchTo / squelchFrom, std::min(t / 0.15, 1.0));
        return glideSine(t, thud, thud / 2, 0.06) * hit(t, 0.002, 0.05) +
               splat.step(noise.white(), 1800) * hit(t, 0.001, 0.05) +
               0.6 * squelch.step(noise.white(), sweep) * hit(t, 0.01, 0.08);
    }));
}

// --- loops -------------------------------------------------------------------------------------

constexpr double loopSeconds = 6.0;

// Modulation that repeats `cycles` times per loop, so the loop's end meets its start.
double lfo(size_t i, size_t n, int cycles, double phase = 0.0) {
    // `cycles` is an int because a fraction would break the join: 2.5 would leave the sine half a
    // turn off at i = n.
    return std::sin(2 * pi * cycles * static_cast<double>(i) / static_cast<double>(n) + phase);
}

// Loops draw their noise up front because circular evaluates each index twice. Drawing inside the
// lambda would give the second pass different input, and the filter state would no longer match at
// the seam.
Buffer whiteNoise(uint64_t seed, size_t n) {
    Noise noise(seed);
    Buffer b(n);
    for (double& v : b) v = noise.white();
    return b;
}

// No fades here, unlike oneShot: they would cut a dip of silence into each repeat.
Buffer loopOf(Buffer b, double peak) {
    normalise(b, peak);
    return b;
}

Buffer wind() {
    const size_t n = samplesFor(loopSeconds);
    const Buffer a = whiteNoise(801, n), c = whiteNoise(802, n);
    Biquad gust1(Kind::BandPass, 0.9), gust2(Kind::BandPass, 0.9), rumble(Kind::LowPass, 0.7),
        whistle(Kind::BandPass, 8.0);
    return loopOf(
        circular(n,
                 [&](size_t i) {
                     const double centre = 450 + 250 * lfo(i, n, 1) + 120 * lfo(i, n, 3, 1.0);
                     const double level = 0.6 + 0.25 * lfo(i, n, 2, 0.5) + 0.15 * lfo(i, n, 5);
                     // The whistle's level and pitch share one modulation: it is loudest at 1100
                     // Hz and silent at 700 Hz.
                     return level * gust2.step(gust1.step(a[i], centre), centre) +
                            0.3 * rumble.step(c[i], 300) +
                            0.15 * (0.5 + 0.5 * lfo(i, n, 2)) *
                                whistle.step(a[i], 900 + 200 * lfo(i, n, 2));
                 }),
        0.7);
}

// Drips and bubbles scattered over a loop, wrapping past its end.
void scatter(Buffer& b, uint64_t seed, int count, double f0, double f1, double level) {
    Noise place(seed);
    for (int k = 0; k < count; ++k) {
        const size_t at = static_cast<size_t>(place.unit() * static_cast<double>(b.size()));
        mixInto(b, bubble(place.range(f0, f1), place.range(1.2, 1.6), place.range(0.04, 0.09)), at,
                level * place.range(0.5, 1.0), true);
    }
}

Buffer poolAmbience() {
    const size_t n = samplesFor(loopSeconds);
    const Buffer a = whiteNoise(901, n), c = whiteNoise(902, n);
    Biquad room1(Kind::LowPass, 0.7), room2(Kind::LowPass, 0.7), hiss(Kind::BandPass, 1.0);
    Buffer b = circular(n, [&](size_t i) {
        const double room = room2.step(room1.step(a[i], 500), 500);
        return (0.9 + 0.1 * lfo(i, n, 1)) * room + 0.04 * hiss.step(c[i], 1500);
    });
    // Setting the bed to a known peak first gives the drips a fixed loudness against it: 0.06 to
    // 0.12 beside 0.5. They can raise the peak, so loopOf scales again afterwards.
    normalise(b, 0.5);
    scatter(b, 903, 5, 1100, 1700, 0.12);
    return loopOf(std::move(b), 0.6);
}

Buffer poolLapping() {
    const size_t n = samplesFor(loopSeconds);
    const Buffer a = whiteNoise(1001, n), c = whiteNoise(1002, n);
    Biquad lap1(Kind::BandPass, 1.2), lap2(Kind::BandPass, 1.2), slosh(Kind::LowPass, 0.7);
    return loopOf(circular(n,
                           [&](size_t i) {
                               // A power narrows the crests of a 0 to 1 swell: 0.5 cubed is 0.125,
                               // which leaves calm between laps. Four and seven share no factor,
                               // so the joint pattern repeats only with the loop.
                               const double waves =
                                   0.7 * std::pow(0.5 + 0.5 * lfo(i, n, 4), 3) +
                                   0.4 * std::pow(0.5 + 0.5 * lfo(i, n, 7, 1.3), 4);
                               const double centre = 600 + 150 * lfo(i, n, 3);
                               return waves * lap2.step(lap1.step(a[i], centre), centre) +
                                      0.4 * waves * slosh.step(c[i], 250);
                           }),
                  0.6);
}

Buffer underwater() {
    const size_t n = samplesFor(loopSeconds);
    const Buffer a = whiteNoise(1101, n);
    Biquad murk(Kind::LowPass, 0.8);
    Buffer b = circular(n, [&](size_t i) {
        const double t = static_cast<double>(i) / rate;
        // 55 Hz and 82.5 Hz fit a whole number of cycles into the loop.
        const double hum = 0.08 * std::sin(2 * pi * 55 * t) + 0.05 * std::sin(2 * pi * 82.5 * t);
        return (0.85 + 0.15 * lfo(i, n, 2)) * murk.step(a[i], 220 + 40 * lfo(i, n, 1)) + hum;
    });
    normalise(b, 0.5);
    scatter(b, 1102, 8, 200, 480, 0.2);
    return loopOf(std::move(b), 0.7);
}

// Four bars of soft chords at 80 beats a minute: pad, bass and a plucked arpeggio, the tails
// wrapping round so the piece loops.
Buffer music() {
    constexpr double beat = 0.75, bar = 4 * beat;
    struct Chord {
        int bass;
        std::array<int, 4> pad;
    };
    const std::array<Chord, 4> chords{{
        {48, {52, 55, 59, 64}},  // C major seventh
        {45, {57, 60, 64, 67}},  // A minor seventh
        {41, {53, 57, 60, 64}},  // F major seventh
        {43, {55, 59, 62, 64}},  // G with the sixth
    }};
    Buffer out(samplesFor(4 * bar));
    Noise touch(1201);
    for (size_t c = 0; c < chords.size(); ++c) {
        const size_t barStart = samplesFor(bar * static_cast<double>(c));
        for (int note : chords[c].pad) {
            const double f = noteFrequency(note);
            // Each pad outlasts its bar by 1.5 s with a 0.5 s release constant, so it fades to
            // about 5% beneath the next chord; the last one fades into bar one.
            const Buffer pad = render(bar + 1.5, [=](double t) {
                const double env =
                    std::min(t / 0.5, 1.0) * (t < bar ? 1.0 : std::exp(-(t - bar) / 0.5));
                return env *
                       (std::sin(2 * pi * f * t) + std::sin(2 * pi * f * 1.003 * t) +
                        0.3 * std::sin(2 * pi * 2 * f * t) + 0.15 * std::sin(2 * pi * 3 * f * t));
            });
            mixInto(out, pad, barStart, 0.11, true);
        }
        for (int half = 0; half < 2; ++half) {
            const double f = noteFrequency(chords[c].bass);
            const Buffer bass = render(1.5, [=](double t) {
                return (std::sin(2 * pi * f * t) + 0.2 * std::sin(2 * pi * 2 * f * t)) *
                       hit(t, 0.01, 0.6);
            });
            mixInto(out, bass, barStart + samplesFor(2 * beat * half), 0.35, true);
        }
        // Indices into the four pad notes; a value above 3 would read past the array. Eight steps
        // of half a beat (0.375 s) fill the 3 s bar exactly.
        const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 2, 3};
        for (size_t step = 0; step < pattern.size(); ++step) {
            const double f = noteFrequency(chords[c].pad[static_cast<size_t>(pattern[step])] + 12);
            const Buffer pluck = render(0.9, [=](double t) {
                return (std::sin(2 * pi * f * t) + 0.2 * std::sin(2 * pi * 2 * f * t)) *
                       hit(t, 0.003, 0.25);
            });
            const double velocity = 0.16 + 0.04 * touch.unit();
            // The offset is worked out from `step`, not added up, so rounding does not accumulate:
            // one step is 8268.75 samples.
            mixInto(out, pluck, barStart + samplesFor(beat / 2 * static_cast<double>(step)),
                    velocity, true);
        }
    }
    return loopOf(std::move(out), 0.7);
}

}  // namespace

// Recipes share no state, so entries can be reordered without changing a sample. Names must be
// unique, because main.cpp uses them as file names.
std::vector<Sound> makeSounds() {
    std::vector<Sound> s;
    auto add = [&](std::string name, Buffer b, bool loop = false) {
        s.push_back({std::move(name), std::move(b), loop});
    };
    add("click1", click1());
    add("buttonDown", switchClick(111, 900, 600));
    add("buttonDown2", switchClick(112, 650, 480));
    add("blop", blop());
    add("purchase", purchase());
    add("gift", gift());
    add("cone", cone());
    add("bone1", bone(121, 140, {{330, 0.05, 0.6}, {760, 0.03, 0.4}, {1500, 0.015, 0.25}}));
    add("bone2", bone(122, 160, {{410, 0.05, 0.6}, {930, 0.03, 0.4}, {1800, 0.015, 0.25}}));
    add("woosh1", woosh1());
    add("woosh2", woosh2());
    add("jump", jump());
    // The three zeros are thump0, thump1 and thumpLevel, so the water splashes have no low hit.
    add("waterSplash1", splash({131, 2.0, 0, 0, 0, 5000, 0.3, 26}));
    add("waterSplash2", splash({132, 1.1, 0, 0, 0, 4000, 0.15, 12}));
    add("bombSplash1", splash({133, 1.8, 90, 40, 1.0, 3000, 0.45, 30}));
    add("bombSplash2", splash({134, 2.0, 75, 35, 1.2, 3500, 0.5, 34}));
    add("bloodSplash1", crash(141, 110, 900, 250));
    add("bloodSplash2", crash(142, 95, 700, 200));
    add("wind", wind(), true);
    add("poolAmbience", poolAmbience(), true);
    add("poolLapping", poolLapping(), true);
    add("underwater", underwater(), true);
    add("music", music(), true);
    return s;
}

}  // namespace synth
