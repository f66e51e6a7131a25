/*
 * Makes the samples for each row of the sound table. makeSounds() looks up the row's kind in
 * `kinds` and calls its function, which reads its numbers and returns a buffer. The one-shot
 * functions here compute a clip sample by sample in a lambda and finish it in oneShot(); the
 * looping kinds come from Loops.h. Filters and noise live outside the lambda and are captured by
 * reference, so their state carries on from sample to sample. Changing the number or order of
 * noise draws changes the clip, even with the same seed.
 */
#include "tools/synth/Sounds.h"

#include <algorithm>
#include <array>

#include "tools/synth/Loops.h"
#include "tools/synth/Recipe.h"

namespace synth {

namespace {

using Kind = Biquad::Kind;

// The fades come first so that the peak is set on the faded samples. As the whole clip is scaled
// at the end, the levels inside a recipe matter only relative to each other.
Buffer oneShot(Buffer b, double peak = 0.89) {
    fadeEnds(b, 0.001, 0.01);
    normalise(b, peak);
    return b;
}

// Sum of exponentially decaying sine partials: a struck hollow body.
struct Partial {
    double frequency, decay, level;
};
// Each partial has its own decay, so the mix of tones changes as the sound dies away.
double struck(double t, const std::vector<Partial>& partials) {
    double s = 0.0;
    for (auto& p : partials)
        s += p.level * std::sin(2.0 * pi * p.frequency * t) * hit(t, 0.0008, p.decay);
    return s;
}

// --- interface ---------------------------------------------------------------------------------

Buffer click(const Recipe& r) {
    Noise noise(r.seed());
    Biquad high(Kind::HighPass, 0.7);
    // `hiss` is the cutoff frequency of the high-pass filter, not a level.
    const double tone = r.positive("tone"), overtone = r.positive("overtone"),
                 hiss = r.positive("hiss");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        const double body =
            0.8 * std::sin(2 * pi * tone * t) + 0.3 * std::sin(2 * pi * overtone * t + 0.5);
        // The noise decays in 0.002 against 0.012 for the tones, so it colours just the onset.
        return body * hit(t, 0.0005, 0.012) +
               0.4 * high.step(noise.white(), hiss) * hit(t, 0, 0.002);
    }));
}

Buffer switchClick(const Recipe& r) {
    Noise noise(r.seed());
    Biquad band(Kind::BandPass, 1.5);
    const double f0 = r.positive("from"), f1 = r.positive("to");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        // The second glide has both ends doubled, an octave up, and about half the decay: from 400
        // to 300 it runs from 800 to 600.
        const double body = glideSine(t, f0, f1, 0.03) * hit(t, 0.001, 0.025) +
                            0.45 * glideSine(t, 2 * f0, 2 * f1, 0.03) * hit(t, 0.001, 0.012);
        return body + 0.5 * band.step(noise.white(), 2500) * hit(t, 0, 0.003);
    }));
}

Buffer blop(const Recipe& r) {
    // No noise is used and no seed is read, so a "seed" field in a row of this kind is refused as
    // unknown.
    const double f0 = r.positive("from"), f1 = r.positive("to");
    return oneShot(render(r.positive("seconds"), [=](double t) {
        const double env = hit(t, 0.004, 0.05);
        return (glideSine(t, f0, f1, 0.09) + 0.15 * glideSine(t, 2 * f0, 2 * f1, 0.09)) * env;
    }));
}

Buffer chime(const Recipe& r) {
    Noise noise(r.seed());
    Biquad high(Kind::HighPass, 0.7);
    std::vector<std::pair<double, double>> notes;
    for (const Recipe& n : r.objects("notes"))
        notes.emplace_back(n.number("at"), n.positive("frequency"));
    const double hiss = r.positive("hiss");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        double s = 0.0;
        for (auto [at, f] : notes) {
            // Time since this note began: a note at 0.1 is 0.15 into its sound when t is 0.25.
            // Before its start it is skipped, so its sines begin at phase 0. Earlier notes keep
            // ringing under later ones.
            const double u = t - at;
            if (u < 0) continue;
            s += (std::sin(2 * pi * f * u) + 0.35 * std::sin(2 * pi * 2 * f * u) +
                  0.12 * std::sin(2 * pi * 3 * f * u)) *
                 hit(u, 0.003, 0.22);
        }
        return s + 0.15 * high.step(noise.white(), hiss) * hit(t, 0.0, 0.03);
    }));
}

Buffer arpeggio(const Recipe& r) {
    Noise noise(r.seed());
    Biquad high(Kind::HighPass, 0.7);
    const std::vector<int> notes = r.integers("notes");
    const double step = r.positive("step"), sparkleAt = r.number("sparkleAt");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        double s = 0.0;
        for (size_t k = 0; k < notes.size(); ++k) {
            // Note k starts at k times `step`: with a step of 0.08 the fourth note (k = 3) starts
            // at 0.24.
            const double u = t - step * static_cast<double>(k);
            if (u < 0) continue;
            const double f = noteFrequency(notes[k]);
            // The overtone at 2.76 times the note is not a harmonic, and it decays much faster
            // than the note, which gives a struck, metallic onset.
            s += std::sin(2 * pi * f * u) * hit(u, 0.002, 0.3) +
                 0.25 * std::sin(2 * pi * 2.76 * f * u) * hit(u, 0.002, 0.08);
        }
        // The filter is stepped on every sample, whatever the envelope, so `sparkleAt` moves the
        // sparkle without changing the noise sequence.
        const double sparkle = high.step(noise.white(), 6000) * hit(t - sparkleAt, 0.05, 0.2);
        return s + 0.12 * sparkle;
    }));
}

// --- hits --------------------------------------------------------------------------------------

std::vector<Partial> partials(const Recipe& r) {
    std::vector<Partial> out;
    // Only the level may be zero or negative; a negative one turns the partial upside down.
    for (const Recipe& p : r.objects("body"))
        out.push_back({p.positive("frequency"), p.positive("decay"), p.number("level")});
    return out;
}

Buffer cone(const Recipe& r) {
    Noise noise(r.seed());
    Biquad band(Kind::BandPass, 1.2);
    const std::vector<Partial> body = partials(r);
    const double knock = r.positive("knock");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        // `knock` is the frequency of the band-pass filter; its short noise burst marks the
        // contact while the partials ring on.
        return struck(t, body) + 0.5 * band.step(noise.white(), knock) * hit(t, 0, 0.008);
    }));
}

Buffer bone(const Recipe& r) {
    Noise noise(r.seed());
    Biquad band(Kind::BandPass, 1.0);
    const double thump = r.positive("thump");
    const std::vector<Partial> body = partials(r);
    return oneShot(render(r.positive("seconds"), [&](double t) {
        // The thump falls by one octave: 90 glides to 45.
        const double low = glideSine(t, thump, thump / 2, 0.08) * hit(t, 0.002, 0.06);
        return low + struck(t, body) + 0.6 * band.step(noise.white(), 2500) * hit(t, 0, 0.006);
    }));
}

// --- air ---------------------------------------------------------------------------------------

Buffer sweep(const Recipe& r) {
    Noise noise(r.seed());
    // Two band-pass stages make the sweep narrow enough to be heard as one rising and falling air
    // tone rather than hiss.
    Biquad band1(Kind::BandPass, 1.4), band2(Kind::BandPass, 1.4);
    Biquad low(Kind::LowPass, 0.7);
    const double length = r.positive("seconds"), low0 = r.positive("low"),
                 rise = r.positive("rise");
    return oneShot(render(length, [&](double t) {
        // Half a sine: 0 at the start, 1 in the middle, 0 at the end. It must not go negative, as
        // std::pow with the exponent 1.5 below would then give NaN.
        const double shape = std::sin(pi * t / length);
        // With low 300 and rise 900 the centre is 750 at a quarter of the length, 1200 at the
        // middle and 300 again at the end.
        const double centre = low0 + rise * shape * shape;
        const double n = noise.white();
        return (band2.step(band1.step(n, centre), centre) + 0.1 * low.step(n, 400)) *
               std::pow(shape, 1.5);
    }));
}

Buffer rise(const Recipe& r) {
    Noise noise(r.seed());
    Biquad band1(Kind::BandPass, 1.2), band2(Kind::BandPass, 1.2);
    const double f0 = r.positive("from"), f1 = r.positive("to"), glide = r.positive("glide");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        // Equal times give equal ratios: from 200 to 800 the centre is 400 halfway through the
        // glide. After `glide` it stays at `to`. The ratio needs both ends above 0, which
        // positive() ensures.
        const double centre = f0 * std::pow(f1 / f0, std::min(t / glide, 1.0));
        return band2.step(band1.step(noise.white(), centre), centre) * hit(t, 0.15, 0.12);
    }));
}

// A short voiced "hup": a soft glottal buzz through two vowel formants.
Buffer voice(const Recipe& r) {
    Noise noise(r.seed());
    Biquad f1(Kind::BandPass, 5.0), f2(Kind::BandPass, 6.0), breath(Kind::BandPass, 2.0);
    double phase = 0.0;
    const double pitch = r.positive("pitch"), lift = r.number("lift");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        // The pitch swings by `lift` and is back at 0.25: pitch 180 with lift 60 peaks at 240 at
        // 0.125. A negative lift dips instead.
        const double f0 = pitch + lift * std::sin(pi * std::min(t / 0.25, 1.0));
        // The phase, in cycles, is summed step by step because the pitch changes; multiplying the
        // current pitch by t would bend the tone wrongly.
        phase += f0 / rate;
        double buzz = 0.0;
        // Harmonic k has the level k to the power -1.5, so the fourth is at 1/8; this keeps the
        // buzz soft.
        for (int k = 1; k <= 14; ++k) buzz += std::sin(2 * pi * k * phase) / (k * std::sqrt(k));
        // The two formants slide down over the first 0.2, from 650 to 450 and from 1150 to 900,
        // then hold.
        const double vowel = f1.step(buzz, 650 - 200 * std::min(t / 0.2, 1.0)) +
                             0.6 * f2.step(buzz, 1150 - 250 * std::min(t / 0.2, 1.0));
        // The huge decay makes the first part an attack that then holds level. From 0.12 on it
        // falls exponentially, to about 0.37 at 0.19.
        const double env = t < 0.12 ? hit(t, 0.02, 1e9) : std::exp(-(t - 0.12) / 0.07);
        return (vowel + 0.02 * breath.step(noise.white(), 1200)) * env;
    }));
}

// --- water -------------------------------------------------------------------------------------

struct SplashShape {
    uint64_t seed;
    double length;
    double thump0, thump1, thumpLevel;  // low body hit (Hz, Hz, level); level 0 for none
    double cutoff, burstDecay;          // the spray burst: start cutoff, decay
    int bubbles;
};

SplashShape splashShape(const Recipe& r) {
    SplashShape s{r.seed(),
                  r.positive("seconds"),
                  0,
                  0,
                  0,
                  r.positive("cutoff"),
                  r.positive("burstDecay"),
                  r.integer("bubbles")};
    // splash() spreads its bubbles over the length less 0.3, so a shorter clip would give a
    // negative spread.
    if (s.length <= 0.3) r.fail("seconds", "expected more than 0.3");
    // The thump is optional, and object() would throw if it were absent. Its level must be above
    // 0, so splash() can take a level of 0 to mean no thump.
    if (r.has("thump")) {
        const Recipe thump = r.object("thump");
        s.thump0 = thump.positive("from");
        s.thump1 = thump.positive("to");
        s.thumpLevel = thump.positive("level");
    }
    return s;
}

Buffer splash(const Recipe& r) {
    const SplashShape s = splashShape(r);
    Noise noise(s.seed);
    Biquad burstFilter(Kind::LowPass, 0.7), bodyFilter(Kind::BandPass, 0.8),
        trickleFilter(Kind::BandPass, 0.7);
    Buffer b = render(s.length, [&](double t) {
        // The spray darkens as it fades, towards 500. With cutoff 6000 and burstDecay 0.1 it
        // starts at 6500 and is about 2707 at 0.08.
        const double cutoff = s.cutoff * std::exp(-t / (s.burstDecay * 0.8)) + 500;
        double v = burstFilter.step(noise.white(), cutoff) * hit(t, 0.004, s.burstDecay);
        v += 0.5 * bodyFilter.step(noise.white(), 900) * hit(t, 0.02, s.burstDecay * 1.6);
        v += 0.12 * trickleFilter.step(noise.white(), 3500) * hit(t, 0.3, s.length * 0.25);
        if (s.thumpLevel > 0)
            v += s.thumpLevel * glideSine(t, s.thump0, s.thump1, 0.25) * hit(t, 0.005, 0.2);
        return v;
    });
    // The bubbles have their own generator, so the number of noise samples drawn above does not
    // affect where they fall.
    Noise place(s.seed + 1);
    for (int k = 0; k < s.bubbles; ++k) {
        const double u = place.unit();
        // In a clip of 1.3, u = 0.5 gives 0.3 and u = 1 gives 1.05, so a start stays at least 0.25
        // before the end for u up to 1.
        const double at = 0.05 + (s.length - 0.3) * u * u;  // thicker early, thinning out
        const Buffer one =
            bubble(place.range(500, 1500), place.range(1.3, 1.8), place.range(0.03, 0.07));
        // Later bubbles are quieter: one at 0.3 in a clip of 1.3 gets a level of about 0.23.
        mixInto(b, one, samplesFor(at), 0.3 * (1.0 - at / s.length), false);
    }
    return oneShot(std::move(b));
}

Buffer crash(const Recipe& r) {
    Noise noise(r.seed());
    Biquad splat(Kind::LowPass, 0.7), squelch(Kind::BandPass, 3.0);
    const double thud = r.positive("thud"), squelchFrom = r.positive("squelchFrom"),
                 squelchTo = r.positive("squelchTo");
    return oneShot(render(r.positive("seconds"), [&](double t) {
        // The squelch moves by equal ratios and holds after 0.15: from 1600 to 400 it is at 800 at
        // 0.075.
        const double sweep =
            squelchFrom * std::pow(squelchTo / squelchFrom, std::min(t / 0.15, 1.0));
        return glideSine(t, thud, thud / 2, 0.06) * hit(t, 0.002, 0.05) +
               splat.step(noise.white(), 1800) * hit(t, 0.001, 0.05) +
               0.6 * squelch.step(noise.white(), sweep) * hit(t, 0.01, 0.08);
    }));
}

// The recipe kinds; the table gives each sound's kind and its numbers.
struct KindOf {
    const char* name;
    Buffer (*make)(const Recipe&);
    bool loop;
};
// The size must match the rows. With fewer rows the leftover entries would have a null name, which
// the lookup in makeSounds() would compare with a string.
constexpr std::array<KindOf, 17> kinds{{
    {"click", click, false},
    {"switch", switchClick, false},
    {"blop", blop, false},
    {"chime", chime, false},
    {"arpeggio", arpeggio, false},
    {"cone", cone, false},
    {"bone", bone, false},
    {"sweep", sweep, false},
    {"rise", rise, false},
    {"voice", voice, false},
    {"splash", splash, false},
    {"crash", crash, false},
    {"wind", wind, true},
    {"poolAmbience", poolAmbience, true},
    {"poolLapping", poolLapping, true},
    {"underwater", underwater, true},
    {"music", music, true},
}};

}  // namespace

std::vector<Sound> makeSounds(const nlohmann::json& table, const std::string& file) {
    const Recipe root(table, file, "");
    std::vector<Sound> out;
    for (const Recipe& r : root.objects("sounds")) {
        const std::string name = r.text("name"), kind = r.text("kind");
        // The name becomes the clip's file name, so a second sound with the same name would
        // overwrite the first.
        for (const Sound& s : out)
            if (s.name == name) r.fail("name", "expected a name no other sound has");
        const auto it = std::find_if(kinds.begin(), kinds.end(),
                                     [&](const KindOf& k) { return kind == k.name; });
        if (it == kinds.end()) r.fail("kind", "expected a known recipe kind");
        // Making the sound is what reads the rest of its fields.
        out.push_back({name, it->make(r), it->loop});
    }
    // This has to wait until each row has been made, or fields still to be read would count as
    // unknown.
    root.refuseUnread();
    return out;
}

}  // namespace synth
