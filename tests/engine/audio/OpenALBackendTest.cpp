/*
 * Runs the OpenAL back end against a null output device. The first test calls the back end
 * directly with voice ids it picks itself, the second drives it through an engine and its mixer,
 * and the third opens it the way the game does. Where the null device can't be opened, the tests
 * skip instead of failing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// OpenAL Soft's null output mixes without a sound card, so these tests run on any machine.
std::unique_ptr<OpenALBackend> openNullDevice() {
    // Has to be set before the device is opened. The last argument replaces a value that is
    // already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenALBackend::open();
}

AudioClip tone(const char* name, double seconds, int channels = 1) {
    AudioClip c{.name = name, .channels = channels};
    const size_t frames = static_cast<size_t>(seconds * c.sampleRate);
    // Samples are interleaved, and the integer division i / channels gives both samples of a
    // stereo frame the same point of the 440 Hz wave.
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
        c.samples.push_back(static_cast<int16_t>(
            8000 *
            std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i / channels) / c.sampleRate)));
    return c;
}

}  // namespace

TEST(OpenALBackend, PlaysUpdatesStopsAndReleasesVoices) {
    auto al = openNullDevice();
    if (!al) GTEST_SKIP() << "no OpenAL null device";
    const AudioClip mono = tone("mono", 2.0), stereo = tone("stereo", 2.0, 2);
    const AudioClip empty{.name = "empty"};

    // The parameters are gain, pitch and loop, in that order.
    al->play(1, mono, {0.5f, 1.2f, true}, 0.0);
    al->play(2, stereo, {}, 0.5);
    EXPECT_TRUE(al->isPlaying(1));
    EXPECT_EQ(al->voiceCount(), 2u);
    EXPECT_EQ(al->sourcesSounding(), 2u);
    EXPECT_EQ(al->sourceParams(1), (VoiceParams{0.5f, 1.2f, true}));
    al->update(1, {0.1f, 0.8f, false});
    EXPECT_EQ(al->sourceParams(1), (VoiceParams{0.1f, 0.8f, false}));

    al->stop(1);
    EXPECT_FALSE(al->isPlaying(1));
    EXPECT_EQ(al->sourcesSounding(), 1u);

    // Released, the voice is no longer tracked but its source may still be sounding.
    al->release(2);
    al->endFrame();
    EXPECT_EQ(al->voiceCount(), 0u);
    EXPECT_LE(al->sourcesSounding(), 1u);

    al->play(3, empty, {}, 0.0);  // nothing to sound
    EXPECT_FALSE(al->isPlaying(3));
    al->play(4, mono, {}, 0.0);  // a recycled source plays again
    EXPECT_TRUE(al->isPlaying(4));
    EXPECT_GE(al->sourcesSounding(), 1u);
}

TEST(OpenALBackend, DrivesTheSourcesOfAnEngine) {
    auto al = openNullDevice();
    if (!al) GTEST_SKIP() << "no OpenAL null device";
    // Ownership moves to the engine below; this pointer stays usable for as long as the engine
    // keeps its audio system.
    OpenALBackend* device = al.get();
    Engine engine;
    engine.addSystem(std::make_unique<AudioSystem>(std::move(al)));
    const AudioClip music = tone("music", 1.0);
    auto& s = engine.createObject("Music").addComponent<AudioSource>();
    s.clip = ClipRef(music);
    s.loop = true;
    s.pitch = 0.75f;
    s.volume = 0.5f;
    s.outputGroup = "Music";
    engine.system<AudioSystem>()->mixer().setFloat("Music", -20.0f);
    s.play();
    engine.frame(1.0f / 60);
    ASSERT_EQ(device->voiceCount(), 1u);
    EXPECT_EQ(device->sourcesSounding(), 1u);
    // Volume 0.5 times the 0.1 that -20 dB stands for gives a gain of 0.05.
    EXPECT_EQ(device->sourceParams(s.voice()), (VoiceParams{0.05f, 0.75f, true}));
    s.stop();
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_EQ(device->sourcesSounding(), 0u);
}

TEST(OpenALBackend, TheGameOpensItFromTheModuleBesideTheProgram) {
    // Besides testing for the device, this call leaves the null driver set in the environment, so
    // the open that follows uses it too.
    if (!openNullDevice()) GTEST_SKIP() << "no OpenAL null device";
    auto backend = openAudioBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->name(), "openal");
}
