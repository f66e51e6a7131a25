/*
 * Turns a recipe's numbers into sound buffers meant to repeat without a seam. The four noise beds
 * draw their white noise first, then filter it inside circular() under modulation that fits whole
 * cycles into the loop; two of them get drips mixed in afterwards. The music uses no filters: it
 * sums notes into a buffer of whole bars and lets their tails wrap to the start. All five end by
 * scaling to a peak.
 */
#include "tools/synth/Loops.h"

#include <cmath>

namespace synth {

namespace {

using Kind = Biquad::Kind;

// Modulation that repeats `cycles` times per loop, so the loop's end meets its start.
double lfo(size_t i, size_t n, int cycles, double phase = 0.0) {
    return std::sin(2 * pi * cycles * static_cast<double>(i) / static_cast<double>(n) + phase);
}

// The noise is drawn up front because circular() asks for each sample twice, and both passes must
// see the same input.
Buffer whiteNoise(uint64_t seed, size_t n) {
    Noise noise(seed);
    Buffer b(n);
    for (double& v : b) v = noise.white();
    return b;
}

Buffer loopOf(Buffer b, double peak) {
    normalise(b, peak);
    return b;
}

// Drips and bubbles scattered over a loop, wrapping past its end.
void scatter(Buffer& b, uint64_t seed, int count, double f0, double f1, double level) {
    Noise place(seed);
    for (int k = 0; k < count; ++k) {
        // unit() stays below 1, so the start is a valid index into a buffer that is not empty.
        const size_t at = static_cast<size_t>(place.unit() * static_cast<double>(b.size()));
        mixInto(b, bubble(place.range(f0, f1), place.range(1.2, 1.6), place.range(0.04, 0.09)), at,
                level * place.range(0.5, 1.0), true);
    }
}

// The drips of a loop: their seed, how many, their pitch range and level.
void scatterDrips(Buffer& b, const Recipe& r) {
    const Recipe d = r.object("drips");
    scatter(b, d.seed(), d.integer("count"), d.positive("from"), d.positive("to"),
            d.positive("level"));
}

}  // namespace

Buffer wind(const Recipe& r) {
    const size_t n = samplesFor(r.positive("seconds"));
    // The next seed gives the rumble noise of its own, so it does not follow the gusts; the
    // whistle shares theirs.
    const Buffer a = whiteNoise(r.seed(), n), c = whiteNoise(r.seed() + 1, n);
    const double centre0 = r.positive("centre"), whistle0 = r.positive("whistle");
    // The filters live outside the lambda so that their state carries from the first pass into the
    // second.
    Biquad gust1(Kind::BandPass, 0.9), gust2(Kind::BandPass, 0.9), rumble(Kind::LowPass, 0.7),
        whistle(Kind::BandPass, 8.0);
    return loopOf(
        circular(n,
                 [&](size_t i) {
                     const double centre = centre0 + 250 * lfo(i, n, 1) + 120 * lfo(i, n, 3, 1.0);
                     // The level stays within 0.2 and 1.0, as the two swings add up to at most 0.4
                     // around 0.6.
                     const double level = 0.6 + 0.25 * lfo(i, n, 2, 0.5) + 0.15 * lfo(i, n, 5);
                     return level * gust2.step(gust1.step(a[i], centre), centre) +
                            0.3 * rumble.step(c[i], 300) +
                            0.15 * (0.5 + 0.5 * lfo(i, n, 2)) *
                                whistle.step(a[i], whistle0 + 200 * lfo(i, n, 2));
                 }),
        r.positive("peak"));
}

Buffer poolAmbience(const Recipe& r) {
    const size_t n = samplesFor(r.positive("seconds"));
    const Buffer a = whiteNoise(r.seed(), n), c = whiteNoise(r.seed() + 1, n);
    Biquad room1(Kind::LowPass, 0.7), room2(Kind::LowPass, 0.7), hiss(Kind::BandPass, 1.0);
    Buffer b = circular(n, [&](size_t i) {
        // Two low-passes in a row cut twice as steeply above 500 Hz as one would.
        const double room = room2.step(room1.step(a[i], 500), 500);
        return (0.9 + 0.1 * lfo(i, n, 1)) * room + 0.04 * hiss.step(c[i], 1500);
    });
    // Levelling the bed first gives the drips' level a fixed reference; the last scaling then
    // moves both together and keeps their balance.
    normalise(b, 0.5);
    scatterDrips(b, r);
    return loopOf(std::move(b), r.positive("peak"));
}

Buffer poolLapping(const Recipe& r) {
    const size_t n = samplesFor(r.positive("seconds"));
    const Buffer a = whiteNoise(r.seed(), n), c = whiteNoise(r.seed() + 1, n);
    const double centre0 = r.positive("centre");
    Biquad lap1(Kind::BandPass, 1.2), lap2(Kind::BandPass, 1.2), slosh(Kind::LowPass, 0.7);
    return loopOf(circular(n,
                           [&](size_t i) {
                               // The powers narrow the crests and flatten the troughs: a sine at
                               // its midpoint gives 0.5, which cubed is only 0.125. With 4 and 7
                               // swells a loop, the two sets of waves drift against each other.
                               const double waves =
                                   0.7 * std::pow(0.5 + 0.5 * lfo(i, n, 4), 3) +
                                   0.4 * std::pow(0.5 + 0.5 * lfo(i, n, 7, 1.3), 4);
                               const double centre = centre0 + 150 * lfo(i, n, 3);
                               return waves * lap2.step(lap1.step(a[i], centre), centre) +
                                      0.4 * waves * slosh.step(c[i], 250);
                           }),
                  r.positive("peak"));
}

Buffer underwater(const Recipe& r) {
    const size_t n = samplesFor(r.positive("seconds"));
    const Buffer a = whiteNoise(r.seed(), n);
    const double murk0 = r.positive("murk");
    Biquad murk(Kind::LowPass, 0.8);
    Buffer b = circular(n, [&](size_t i) {
        // The two hum tones repeat together every 2/55 s, so the loop's length must be a multiple
        // of that. At 8 s they make 440 and 660 cycles; at 7 s the upper one would stop halfway,
        // at 577.5.
        const double t = static_cast<double>(i) / rate;
        // 55 Hz and 82.5 Hz fit a whole number of cycles into the loop.
        const double hum = 0.08 * std::sin(2 * pi * 55 * t) + 0.05 * std::sin(2 * pi * 82.5 * t);
        return (0.85 + 0.15 * lfo(i, n, 2)) * murk.step(a[i], murk0 + 40 * lfo(i, n, 1)) + hum;
    });
    normalise(b, 0.5);
    scatterDrips(b, r);
    return loopOf(std::move(b), r.positive("peak"));
}

// One bar of four beats per chord: pad, bass and a plucked arpeggio, the tails wrapping round so
// the piece loops.
Buffer music(const Recipe& r) {
    const double beat = r.positive("beat"), bar = 4 * beat;
    struct Chord {
        int bass;
        std::vector<int> pad;
    };
    std::vector<Chord> chords;
    for (const Recipe& c : r.objects("chords"))
        chords.push_back({c.integer("bass"), c.integers("pad")});
    const std::vector<int> pattern = r.integers("pattern");
    // Checked before any rendering, because the plucks below index the pad without a check. A
    // negative place turns into a huge size_t and is caught too.
    for (size_t c = 0; c < chords.size(); ++c)
        for (int k : pattern)
            if (static_cast<size_t>(k) >= chords[c].pad.size())
                r.fail("pattern", "expected places in every chord's pad");
    Buffer out(samplesFor(static_cast<double>(chords.size()) * bar));
    Noise touch(r.seed());
    for (size_t c = 0; c < chords.size(); ++c) {
        // Each start is rounded from the full time rather than summed from rounded bars, so
        // rounding errors do not build up over the piece.
        const size_t barStart = samplesFor(bar * static_cast<double>(c));
        for (int note : chords[c].pad) {
            const double f = noteFrequency(note);
            const Buffer pad = render(bar + 1.5, [=](double t) {
                // The pad fades in over half a second and holds to the bar's end. Its release then
                // overlaps the next chord for 1.5 s, by which time it is down to exp(-3), about
                // 0.05.
                const double env =
                    std::min(t / 0.5, 1.0) * (t < bar ? 1.0 : std::exp(-(t - bar) / 0.5));
                // The second sine, 0.3 percent sharp, beats slowly against the first: about 1.3
                // times a second at 440 Hz.
                return env *
                       (std::sin(2 * pi * f * t) + std::sin(2 * pi * f * 1.003 * t) +
                        0.3 * std::sin(2 * pi * 2 * f * t) + 0.15 * std::sin(2 * pi * 3 * f * t));
            });
            mixInto(out, pad, barStart, 0.11, true);
        }
        // The bass sounds on the first and third beats.
        for (int half = 0; half < 2; ++half) {
            const double f = noteFrequency(chords[c].bass);
            const Buffer bass = render(1.5, [=](double t) {
                return (std::sin(2 * pi * f * t) + 0.2 * std::sin(2 * pi * 2 * f * t)) *
                       hit(t, 0.01, 0.6);
            });
            mixInto(out, bass, barStart + samplesFor(2 * beat * half), 0.35, true);
        }
        // Steps are half a beat apart, so eight places fill a bar; a longer pattern would run on
        // over the next chord.
        for (size_t step = 0; step < pattern.size(); ++step) {
            const double f = noteFrequency(chords[c].pad[static_cast<size_t>(pattern[step])] + 12);
            const Buffer pluck = render(0.9, [=](double t) {
                return (std::sin(2 * pi * f * t) + 0.2 * std::sin(2 * pi * 2 * f * t)) *
                       hit(t, 0.003, 0.25);
            });
            // This is the seed's sole use here, so another seed changes just how loud the plucks
            // are, between 0.16 and 0.20.
            const double velocity = 0.16 + 0.04 * touch.unit();
            mixInto(out, pluck, barStart + samplesFor(beat / 2 * static_cast<double>(step)),
                    velocity, true);
        }
    }
    return loopOf(std::move(out), 0.7);
}

}  // namespace synth
