/*
 * Checks readSound against WAV files built in memory with WavBytes and against an Ogg Vorbis clip
 * from the data folder. Made files are written to a temporary folder, read back by path and
 * compared with the values that went in. Several tests read a file both whole and for its length
 * only, since the two ways must agree on the frame count and on the errors. Failures arrive as
 * AudioError, which soundErrorOf turns into text the tests can compare.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio/SoundFile.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// An empty result means that nothing was thrown. Exceptions of types other than AudioError pass
// through and fail the calling test.
template <class Read>
std::string soundErrorOf(const Read& read) {
    try {
        read();
    } catch (const AudioError& e) {
        return e.what();
    }
    return "";
}

// Leaves the other fields at the WavBytes defaults, so the file is 16-bit at 22050 Hz until a test
// changes it.
WavBytes monoOf(std::vector<int16_t> samples) {
    WavBytes w;
    w.samples = std::move(samples);
    return w;
}

}  // namespace

TEST(SoundFile, ReadsMonoAndStereoPcmPastOtherChunks) {
    test::TempDir dir;
    WavBytes mono = monoOf({0, 1000, -1000, 32767, -32768});
    mono.extraChunk = {'a', 'b', 'c'};  // odd size: the reader must skip the pad byte
    const std::string m = (dir.path() / "m.wav").string();
    writeFile(m, mono.build());
    const AudioClip clip = readSound(m, "m");
    EXPECT_EQ(clip.name, "m");
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{0, 1000, -1000, 32767, -32768}));

    // Whole or for the length only.
    WavBytes stereo = monoOf(std::vector<int16_t>(2 * 44100, 7));
    // Samples are interleaved, so 88200 of them in 2 channels are 44100 frames, which last 1.0
    // second at 44100 Hz. Channels and rate must be set before build, which derives header fields
    // from them.
    stereo.channels = 2;
    stereo.sampleRate = 44100;
    const std::string path = (dir.path() / "s.wav").string();
    writeFile(path, stereo.build());
    const AudioClip whole = readSound(path, "s");
    EXPECT_EQ(whole.channels, 2);
    EXPECT_EQ(whole.samples, stereo.samples);
    EXPECT_EQ(whole.frameCount(), 44100u);
    EXPECT_DOUBLE_EQ(whole.length(), 1.0);
    const AudioClip length = readSound(path, "s", SoundPart::LengthOnly);
    // With no samples kept, the frame count and length below have to come from what the reader
    // noted about the file, not from the size of the vector.
    EXPECT_TRUE(length.samples.empty());
    EXPECT_EQ(length.frameCount(), 44100u);
    EXPECT_DOUBLE_EQ(length.length(), 1.0);
    EXPECT_EQ(length.channels, 2);
    EXPECT_EQ(length.sampleRate, 44100);
}

// The game's long clip is Ogg Vorbis: it keeps its length and sounds like what was encoded.
TEST(SoundFile, ReadsTheMusicAsOggVorbis) {
    const std::string music = std::string(DIVER_DATA_DIR) + "/sounds/music.ogg";
    const AudioClip length = readSound(music, "music", SoundPart::LengthOnly);
    const AudioClip clip = readSound(music, "music");
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.frameCount(), length.frameCount());
    EXPECT_GT(clip.length(), 10.0);
    int16_t loudest = 0;
    for (int16_t s : clip.samples)
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    // A decode that gave silence or faint noise could still have the right length, so the peak
    // level is checked too.
    EXPECT_GT(loudest, 1000);
}

// The length alone of an Ogg file is read without building its decoder; it must be the length
// libsndfile gives, for the music cut off anywhere (where libsndfile finds none) and for stereo
// files of odd lengths.
TEST(SoundFile, OggLengthAloneIsLibsndfilesLength) {
    std::ifstream in(std::string(DIVER_DATA_DIR) + "/sounds/music.ogg", std::ios::binary);
    const std::vector<char> music((std::istreambuf_iterator<char>(in)), {});
    test::TempDir dir;
    const std::string path = (dir.path() / "cut.ogg").string();
    // Compares both readers on whatever file is at path now, so the file must be completely
    // written and closed before the call. Where libsndfile cannot open it, readSound has to fail
    // as well; otherwise the frame counts must match. The ASSERT leaves only this lambda, so the
    // loops below go on with their next file.
    auto agrees = [&](const std::string& what) {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        const std::string error =
            soundErrorOf([&] { readSound(path, "cut", SoundPart::LengthOnly); });
        if (!file) {
            EXPECT_NE(error.find("not a sound file"), std::string::npos) << what << ": " << error;
            return;
        }
        sf_close(file);
        ASSERT_EQ(error, "") << what;
        EXPECT_EQ(readSound(path, "cut", SoundPart::LengthOnly).frameCount(),
                  static_cast<size_t>(info.frames))
            << what;
    };
    // Shortens the music by 173 bytes a turn. The min makes the last step land on 0: from 100
    // bytes left it takes 100, where taking 173 would wrap the unsigned count around to a huge
    // value.
    for (size_t cut = music.size(); cut > 0; cut -= std::min<size_t>(cut, 173)) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before agrees opens the same path.
        std::ofstream(path, std::ios::binary).write(music.data(), static_cast<long>(cut));
        agrees("music cut at " + std::to_string(cut));
    }
    for (sf_count_t frames : {1, 1023, 4097}) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        // Two floats for each frame, as sf_writef_float counts in frames and not in single values.
        const std::vector<float> samples(static_cast<size_t>(frames) * 2, 0.25f);
        sf_writef_float(file, samples.data(), frames);
        // Closing finishes the Ogg stream on disk, so it has to come before the file is read.
        sf_close(file);
        agrees("stereo of " + std::to_string(frames) + " frames");
        // Checks against the number of frames written, as agrees alone would pass if both readers
        // were wrong by the same amount.
        EXPECT_EQ(readSound(path, "cut", SoundPart::LengthOnly).frameCount(),
                  static_cast<size_t>(frames));
    }
}

TEST(SoundFile, OtherSampleFormatsReadAsSixteenBits) {
    test::TempDir dir;
    struct Case {
        const char* what;
        uint16_t format, bits;
        std::vector<uint8_t> data;
        std::vector<int16_t> expected;
    };
    const float half = 0.5f;
    std::vector<uint8_t> floats(4);
    // Copies the float in the host's byte order, which has to be little-endian to match WAV data.
    std::memcpy(floats.data(), &half, 4);
    // 8-bit samples are unsigned around 128 and scale by 256: 255 gives (255 - 128) * 256 = 32512
    // and 0 gives -32768. Floats scale by 32768, so 0.5 gives 16384.
    const Case cases[] = {
        {"8-bit", 1, 8, {128, 255, 0, 128}, {0, 32512, -32768, 0}},
        {"float", 3, 32, floats, {16384}},
    };
    for (const Case& c : cases) {
        WavBytes w;
        w.format = c.format;
        w.bits = c.bits;
        w.rawData = c.data;
        const std::string path = (dir.path() / "x.wav").string();
        writeFile(path, w.build());
        EXPECT_EQ(readSound(path, "x").samples, c.expected) << c.what;
    }
}

// Damage that leaves whole frames readable: those frames are the clip.
TEST(SoundFile, ReadsTheWholeFramesOfAFileWithSlack) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> bytes;
        std::vector<int16_t> samples;
    };
    const std::vector<Case> cases{
        {"stray bytes after the RIFF chunk",
         [] {
             auto b = monoOf({1, 2, 3, 4}).build();
             // Added after build has filled in the sizes, so no chunk accounts for this byte.
             b.push_back(0);
             return b;
         },
         {1, 2, 3, 4}},
        {"half a stereo frame",
         [] {
             // Three samples in two channels make one and a half frames. The frame {1, 2} is kept
             // and the lone 3 is dropped.
             WavBytes w = monoOf({1, 2, 3});
             w.channels = 2;
             return w.build();
         },
         {1, 2}},
    };
    const std::string path = (dir.path() / "slack.wav").string();
    for (const Case& c : cases) {
        writeFile(path, c.bytes());
        EXPECT_EQ(readSound(path, "slack").samples, c.samples) << c.what;
        // The expected samples are turned into frames by the clip's own channel count: 4 / 1 = 4
        // for the first case and 2 / 2 = 1 for the second.
        EXPECT_EQ(readSound(path, "slack", SoundPart::LengthOnly).frameCount(),
                  c.samples.size() / readSound(path, "slack").channels)
            << c.what;
    }
}

TEST(SoundFile, ErrorsNameTheFileAndTheProblem) {
    const WavBytes good = monoOf({1, 2, 3, 4});
    // The good file with one byte changed.
    auto patched = [&](size_t at, uint8_t value) {
        // The position and value are copied because the lambda runs after patched has returned,
        // while good is a reference and must outlive the cases. The built file has 52 bytes: 12 of
        // RIFF header, 24 of fmt chunk, 8 of data header and 8 of samples. Offset 40 is thus the
        // low byte of the data size, and 200 there claims far more than the 8 bytes present. The
        // position is not checked against the size.
        return [&good, at, value] {
            auto b = good.build();
            b[at] = value;
            return b;
        };
    };
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> bytes;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"too short",
         [&] {
             return std::vector<uint8_t>{'R', 'I', 'F', 'F'};
         },
         "not a sound file"},
        {"cut off",
         [&] {
             auto b = good.build();
             // Leaves 5 of the 8 sample bytes, while the data header still says 8.
             b.erase(b.end() - 3, b.end());
             return b;
         },
         "truncated"},
        // The data chunk's size, with the RIFF size left as it was.
        {"data longer than the file", patched(40, 200), "truncated"},
        {"not RIFF", patched(3, 'X'), "not a sound file"},
        {"not WAVE", patched(8, 'A'), "not a sound file"},
        {"three channels",
         [&] {
             // Six samples fill two whole frames of three channels, so the channel count is the
             // only thing to object to.
             WavBytes w = monoOf({1, 2, 3, 4, 5, 6});
             w.channels = 3;
             return w.build();
         },
         "3 channels"},
        {"data before fmt",
         [&] {
             WavBytes w = good;
             w.dataFirst = true;
             return w.build();
         },
         "not a sound file"},
        {"no data",
         [&] {
             WavBytes w = good;
             w.withData = false;
             return w.build();
         },
         "not a sound file"},
        {"Ogg Vorbis named .wav",
         [&] {
             std::ifstream in(std::string(DIVER_DATA_DIR) + "/sounds/music.ogg", std::ios::binary);
             return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
         },
         "its name says .wav"},
    };
    // Whole or for the length only: the same checks.
    test::TempDir dir;
    const std::string path = (dir.path() / "bad.wav").string();
    for (const Case& c : cases) {
        writeFile(path, c.bytes());
        for (SoundPart part : {SoundPart::Samples, SoundPart::LengthOnly}) {
            const std::string read = soundErrorOf([&] { readSound(path, "bad", part); });
            // Searching backwards from position 0 can match only at the very start, so this
            // demands the path as a prefix. It also catches a read that did not fail, as the empty
            // text has no such prefix.
            EXPECT_EQ(read.rfind(path + ": ", 0), 0u) << c.what << ": " << read;
            EXPECT_NE(read.find(c.reason), std::string::npos) << c.what << ": " << read;
        }
    }
    const std::string missing = (dir.path() / "none.wav").string();
    // Here the whole message is compared, so nothing may follow the reason.
    EXPECT_EQ(soundErrorOf([&] { readSound(missing, "x"); }), missing + ": no such file");
}
