/*
 * Checks that an AudioSource keeps its own playing state and time, and that AudioSystem passes
 * them on to a back end as voices. The fixture runs an engine with the silent back end, whose
 * voices can be inspected after stepping frames. One test swaps in a back end that logs its calls,
 * to see when a voice is released and when it is stopped. The rest cover mixer levels, from
 * decibels to a voice's gain, and the fields read from data.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldCodec.h"

using namespace engine;

namespace {

constexpr float dt = 1.0f / 60.0f;

// Makes a clip of zero samples, 22050 to the second. The one-second clip holds 22050 of them and a
// clip of two frames holds 735.
AudioClip clipOf(const char* name, double seconds) {
    return AudioClip{.name = name,
                     .samples = std::vector<int16_t>(static_cast<size_t>(seconds * 22050))};
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // The reference points into the system that the engine now owns, so engine has to be declared
    // before audio in this class.
    AudioSourceTest() : audio(engine.addSystem(std::make_unique<AudioSystem>())) {}

    // The object's name matters to one test: the message about an unknown mixer group begins with
    // it.
    AudioSource& source(const AudioClip& c, const char* name = "Sound") {
        Object& o = engine.createObject(name);
        auto& s = o.addComponent<AudioSource>();
        s.clip = ClipRef(c);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // The cast is unchecked. It holds because the fixture gives AudioSystem no back end and relies
    // on the silent one being its default.
    SilentBackend& silent() { return static_cast<SilentBackend&>(audio.backend()); }
    // The one voice the back end plays; nullptr when there is none.
    const SilentBackend::Voice* onlyVoice() {
        return silent().voiceCount() == 1 ? &silent().voices().begin()->second : nullptr;
    }

    Engine engine;
    AudioSystem& audio;
    AudioClip second = clipOf("second", 1.0);
};

}  // namespace

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthOverPitchInRealTime) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;  // frames of 1/60 s until it stops
    };
    // Frames are 60 divided by pitch, rounded up: at pitch 1.4 the clip takes 42.86 frames and so
    // ends during the 43rd. The last case shows that a time scale of 0 does not slow sound down.
    for (Case c : {Case{1.0f, 1.0f, 60}, Case{2.0f, 1.0f, 30}, Case{0.5f, 1.0f, 120},
                   Case{1.4f, 1.0f, 43}, Case{1.0f, 0.0f, 60}}) {
        engine.time().timeScale = c.timeScale;
        AudioSource& s = source(second);
        s.pitch = c.pitch;
        s.play();
        // Stops one frame short, so the checks catch a clip that ends too early and the next frame
        // one that ends too late.
        frames(c.frames - 1);
        EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch << ", time scale " << c.timeScale;
        // The time is a position in the clip, not time passed: 29 frames at pitch 2 stand at about
        // 0.967 s.
        EXPECT_NEAR(s.time(), (c.frames - 1) * dt * c.pitch, 1e-4);
        EXPECT_EQ(silent().voiceCount(), 1u);
        frames(1);
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch << ", time scale " << c.timeScale;
        EXPECT_EQ(s.time(), 0.0f);
        EXPECT_EQ(silent().voiceCount(), 0u);
        // Removes the source before the next case, so each case has only its own source in the
        // engine.
        engine.destroy(s.object());
        frames(1);
    }
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWrapsItsTime) {
    AudioSource& s = source(second);
    s.loop = true;
    s.pitch = 1.5f;
    s.play();
    frames(300);
    EXPECT_TRUE(s.isPlaying());
    // 300 frames are 5 s, which at pitch 1.5 covers 7.5 s of the clip. Wrapped at one second that
    // leaves 0.5.
    EXPECT_NEAR(s.time(), std::fmod(300 * dt * 1.5, 1.0), 1e-3);
    ASSERT_NE(onlyVoice(), nullptr);
    EXPECT_TRUE(onlyVoice()->params.loop);
    EXPECT_EQ(onlyVoice()->params.pitch, 1.5f);
}

TEST_F(AudioSourceTest, BackEndFollowsPlayStopAndTheSourcesEnd) {
    AudioSource& s = source(second);
    // Needed for the check further down that switching the object on again leaves the source
    // silent; with it on, the source would start by itself.
    s.playOnAwake = false;
    s.play();
    frames(1);
    ASSERT_NE(onlyVoice(), nullptr);
    EXPECT_EQ(onlyVoice()->clip, "second");
    // A restart looks the same from its clip and count, so the voice's id is kept to tell the two
    // apart.
    const VoiceId first = silent().voices().begin()->first;

    s.play();  // again from the start, as a new voice
    EXPECT_EQ(s.time(), 0.0f);
    // play resets the source's time at once, but the back end is looked at only after a frame has
    // passed the new voice on.
    frames(1);
    ASSERT_NE(onlyVoice(), nullptr);
    EXPECT_NE(silent().voices().begin()->first, first);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(silent().voiceCount(), 0u);  // at once, not next frame

    s.play();
    frames(1);
    s.object().setActive(false);  // switching off stops it
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(silent().voiceCount(), 0u);

    s.play();  // inactive: nothing plays
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(true);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    frames(1);
    engine.destroy(s.object());  // a one-shot object that ends before its clip cuts it off
    frames(1);
    EXPECT_EQ(silent().voiceCount(), 0u);
}

// A clip that runs out may sound to its last sample; a stop or a destroyed object cuts it off.
TEST(AudioSystem, ReleasesVoicesThatEndAndStopsVoicesThatAreCut) {
    // Writes down the calls that reach the back end and plays nothing. The log belongs to the
    // test, because the recorder itself is handed over to AudioSystem.
    struct Recorder : AudioBackend {
        std::vector<std::string>* log;
        explicit Recorder(std::vector<std::string>* l) : log(l) {}
        const char* name() const override { return "recorder"; }
        void play(VoiceId, const AudioClip& c, const VoiceParams&, double) override {
            log->push_back("play " + c.name);
        }
        void update(VoiceId, const VoiceParams& p) override {
            log->push_back("update " + std::to_string(p.gain));
        }
        void stop(VoiceId) override { log->push_back("stop"); }
        void release(VoiceId) override { log->push_back("release"); }
        bool isPlaying(VoiceId) const override { return false; }
        size_t voiceCount() const override { return 0; }
    };
    std::vector<std::string> log;
    Engine engine;
    engine.addSystem(std::make_unique<AudioSystem>(std::make_unique<Recorder>(&log)));
    const AudioClip tick = clipOf("tick", 2 * dt), hum = clipOf("hum", 1.0);
    Object& o = engine.createObject("Tick");
    auto& s = o.addComponent<AudioSource>();
    s.clip = ClipRef(tick);
    s.play();
    // tick lasts two frames, so by the third it has run out by itself, which the back end must see
    // as a release and not a stop.
    for (int i = 0; i < 3; ++i) engine.frame(dt);
    s.clip = ClipRef(hum);
    s.play();
    engine.frame(dt);
    // Changing the volume is what causes the single update in the log; frames in which nothing
    // changed send none. std::to_string writes six decimals, hence 0.500000.
    s.volume = 0.5f;
    engine.frame(dt);
    engine.destroy(o);
    engine.frame(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"play tick", "release", "play hum", "update 0.500000",
                                             "stop"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWheneverTheSourceIsSwitchedOn) {
    Object& holder = engine.createObject("Pool");
    // With the parent inactive, the clip and the loop flag can be set before the source is
    // switched on, which is when it looks for something to play.
    holder.setActive(false);
    Object& o = holder.createChild("Ambience");
    auto& s = o.addComponent<AudioSource>();
    s.clip = ClipRef(second);
    s.loop = true;
    holder.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_EQ(silent().voiceCount(), 1u);

    // A second source on the same object is independent of the first, and calling play without a
    // clip is harmless.
    auto& quiet = o.addComponent<AudioSource>();  // no clip: nothing to play
    quiet.play();
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, GainIsVolumeTimesTheGroupsMixerLevel) {
    AudioSource& s = source(second);
    s.loop = true;
    s.volume = 0.5f;
    s.outputGroup = "Music";
    s.play();
    frames(1);
    ASSERT_NE(onlyVoice(), nullptr);
    EXPECT_FLOAT_EQ(onlyVoice()->params.gain, 0.5f);

    audio.mixer().setFloat("Music", -6.0f);
    // The source belongs to "Music", so muting "Sounds" must not touch it; taking the level from
    // the wrong group would give 0.
    audio.mixer().setFloat("Sounds", -80.0f);
    frames(1);
    // -6 dB is 10^(-6/20), about 0.501, and half of that for the volume gives about 0.251.
    EXPECT_NEAR(onlyVoice()->params.gain, 0.5f * 0.501187f, 1e-5);
    audio.mixer().setFloat("Music", -80.0f);
    s.volume = 3.0f;  // volumes above 1 count as 1
    frames(1);
    EXPECT_EQ(onlyVoice()->params.gain, 0.0f);
    EXPECT_TRUE(s.isPlaying());  // silenced, not stopped
    // 0 dB is a gain of 1, so the voice now shows the volume alone: 3 was limited to 1. It also
    // shows that a muted voice comes back without another play.
    audio.mixer().setFloat("Music", 0.0f);
    frames(1);
    EXPECT_EQ(onlyVoice()->params.gain, 1.0f);

    s.outputGroup = "Effects";
    try {
        // The group name is not checked when it is assigned but when the frame runs, so the
        // exception comes out of engine.frame. The failure on the next line is reached only if
        // nothing was thrown.
        frames(1);
        ADD_FAILURE() << "an unknown mixer group was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Sound: AudioSource.outputGroup: \"Effects\" is not a mixer group (\"Sounds\", "
            "\"Music\" or \"\")");
    }
}

TEST(AudioMixer, DecibelsMapToGain) {
    struct Case {
        float decibels, gain;
    };
    // The gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB the formula would still give 0.0001,
    // but the mixer treats that level and anything below it as silence.
    for (Case c : {Case{0.0f, 1.0f}, Case{-6.0f, 0.501187f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f},
                   Case{-100.0f, 0.0f}})
        EXPECT_NEAR(AudioMixer::gainOf(c.decibels), c.gain, 1e-6) << c.decibels << " dB";

    AudioMixer mixer;
    EXPECT_EQ(mixer.getFloat("Sounds"), 0.0f);
    EXPECT_EQ(mixer.getFloat("Music"), 0.0f);
    mixer.setFloat("Sounds", -80.0f);
    EXPECT_EQ(mixer.getFloat("Sounds"), -80.0f);
    EXPECT_EQ(mixer.groupGain("Sounds"), 0.0f);
    EXPECT_EQ(mixer.groupGain(""), 1.0f);
    // The mixer refuses an unknown group at once, whereas a source reports one only when a frame
    // runs.
    EXPECT_THROW(mixer.setFloat("Master", 0.0f), std::invalid_argument);
}

TEST(AudioSourceType, IsRegisteredWithItsDataFields) {
    const TypeInfo* info = TypeRegistry::instance().find("AudioSource");
    ASSERT_NE(info, nullptr);
    // made owns the component and s only refers to it, so made has to stay alive to the end of the
    // test. The component belongs to no object here.
    auto made = info->create();
    auto& s = static_cast<AudioSource&>(*made);
    struct NoReferences : LoadContext {
        Object* resolve(const std::string&) const override { return nullptr; }
        void defer(std::function<void(const LoadContext&)>) override {}
    } ctx;
    const Json data = {{"clip", "wind"}, {"volume", 0.25},       {"pitch", 1.4},
                       {"loop", true},   {"playOnAwake", false}, {"outputGroup", "Music"}};
    // Each value goes in through the reader registered for its name, as text or number, so both
    // the field's name and its conversion are covered.
    for (auto& [field, value] : data.items()) {
        const FieldInfo* f = info->field(field);
        ASSERT_NE(f, nullptr) << field;
        f->read(&s, value, ctx);
    }
    EXPECT_EQ(s.clip.name(), "wind");
    // The name alone proves only that the field was read; this also needs wind to be found in the
    // shared sound folder.
    EXPECT_NE(s.clip.get(), nullptr);
    EXPECT_EQ(s.volume, 0.25f);
    EXPECT_EQ(s.pitch, 1.4f);
    EXPECT_TRUE(s.loop);
    EXPECT_FALSE(s.playOnAwake);
    EXPECT_EQ(s.outputGroup, "Music");
}
