/*
 * Tests the WAV reader on files built in memory, both good and deliberately broken. Each input
 * goes through parsing from bytes, reading from a path, or both, and the two must agree on
 * samples, lengths and error texts. Errors are compared as strings: errorOf turns the thrown
 * AudioError into its message, which has to begin with the file's name and then give the reason.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/WavReader.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Returns an empty string when nothing is thrown, which then fails the caller's check for a
// message. Exceptions of other types pass through and fail the test.
template <class Read>
std::string errorOf(const Read& read) {
    try {
        read();
    } catch (const AudioError& e) {
        return e.what();
    }
    return "";
}

// Leaves the channel count at its default of 1. Tests that raise it afterwards have the same
// samples read as interleaved frames.
WavBytes monoOf(std::vector<int16_t> samples) {
    WavBytes w;
    w.samples = std::move(samples);
    return w;
}

}  // namespace

TEST(WavReader, ReadsMonoAndStereoPcmPastOtherChunks) {
    WavBytes mono = monoOf({0, 1000, -1000, 32767, -32768});
    mono.extraChunk = {'a', 'b', 'c'};  // odd size: the reader must skip the pad byte
    AudioClip m = parseWav(mono.build(), "m.wav", "m");
    EXPECT_EQ(m.name, "m");
    EXPECT_EQ(m.channels, 1);
    EXPECT_EQ(m.sampleRate, 22050);
    EXPECT_EQ(m.samples, (std::vector<int16_t>{0, 1000, -1000, 32767, -32768}));

    // 2 * 44100 samples in two channels are 44100 frames, one second at this rate.
    WavBytes stereo = monoOf(std::vector<int16_t>(2 * 44100, 7));
    stereo.channels = 2;
    stereo.sampleRate = 44100;
    AudioClip s = parseWav(stereo.build(), "s.wav", "s");
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.frameCount(), 44100u);
    EXPECT_DOUBLE_EQ(s.length(), 1.0);

    // From a file, whole or for the length only.
    test::TempDir dir;
    const std::string path = (dir.path() / "s.wav").string();
    writeFile(path, stereo.build());
    const AudioClip whole = readWav(path, "s");
    EXPECT_EQ(whole.samples, s.samples);
    EXPECT_EQ(whole.frameCount(), 44100u);
    // The frame count must come from the size of the data chunk here, since no samples are kept to
    // count.
    const AudioClip length = readWav(path, "s", WavPart::LengthOnly);
    EXPECT_TRUE(length.samples.empty());
    EXPECT_EQ(length.frameCount(), 44100u);
    EXPECT_DOUBLE_EQ(length.length(), 1.0);
    EXPECT_EQ(length.channels, 2);
    EXPECT_EQ(length.sampleRate, 44100);
}

TEST(WavReader, ErrorsNameTheFileAndTheProblem) {
    const WavBytes good = monoOf({1, 2, 3, 4});
    struct Case {
        const char* what;
        // A function, so that the bytes are made when the case runs. The lambdas hold good by
        // reference and change copies of it.
        std::function<std::vector<uint8_t>()> bytes;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"too short",
         [&] {
             return std::vector<uint8_t>{'R', 'I', 'F', 'F'};
         },
         "truncated"},
        {"cut off",
         [&] {
             auto b = good.build();
             // The RIFF size in the header still counts the three missing bytes.
             b.resize(b.size() - 3);
             return b;
         },
         "truncated"},
        {"data longer than the file",
         [&] {
             auto b = good.build();
             // The four samples take 8 bytes. Byte 40 is the low byte of that size, so the chunk
             // now claims 200 bytes in a file of 52.
             b[40] = 200;  // the data chunk's size, with the RIFF size left as it was
             return b;
         },
         "chunk \"data\" says 200 bytes"},
        {"stray bytes",
         [&] {
             auto b = good.build();
             // One byte more than the RIFF size accounts for.
             b.push_back(0);
             return b;
         },
         "stray bytes"},
        {"not RIFF",
         [&] {
             auto b = good.build();
             b[3] = 'X';
             return b;
         },
         "not a RIFF file"},
        {"not WAVE",
         [&] {
             auto b = good.build();
             b[8] = 'A';
             return b;
         },
         "not a WAVE file"},
        {"float samples",
         [&] {
             WavBytes w = good;
             w.format = 3;
             return w.build();
         },
         "format code 3"},
        {"8-bit",
         [&] {
             WavBytes w = good;
             w.bits = 8;
             return w.build();
         },
         "8 bits per sample"},
        {"three channels",
         [&] {
             // Six samples make two whole frames of three, so the channel count is the one thing
             // wrong.
             WavBytes w = monoOf({1, 2, 3, 4, 5, 6});
             w.channels = 3;
             return w.build();
         },
         "3 channels"},
        {"half a stereo frame",
         [&] {
             // Three samples are 6 bytes, while a stereo frame takes 4.
             WavBytes w = monoOf({1, 2, 3});
             w.channels = 2;
             return w.build();
         },
         "not a whole number of frames"},
        {"data before fmt",
         [&] {
             WavBytes w = good;
             w.dataFirst = true;
             return w.build();
         },
         "before the fmt chunk"},
        {"no data",
         [&] {
             WavBytes w = good;
             w.withData = false;
             return w.build();
         },
         "no data chunk"},
    };
    // In memory or from a file, whole or for the length only: the same checks.
    test::TempDir dir;
    const std::string path = (dir.path() / "bad.wav").string();
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = c.bytes();
        // Opening the file for writing empties it first, so nothing of the case before remains.
        writeFile(path, bytes);
        for (WavPart part : {WavPart::Samples, WavPart::LengthOnly}) {
            const std::string parsed =
                errorOf([&] { parseWav(bytes, "sounds/bad.wav", "bad", part); });
            // rfind with position 0 can match at the start alone, so this tests for a prefix.
            EXPECT_EQ(parsed.rfind("sounds/bad.wav: ", 0), 0u) << c.what << ": " << parsed;
            EXPECT_NE(parsed.find(c.reason), std::string::npos) << c.what << ": " << parsed;
            const std::string read = errorOf([&] { readWav(path, "bad", part); });
            // Swaps the display name for the real path; from there on both messages must be
            // identical.
            EXPECT_EQ(read, path + parsed.substr(std::string("sounds/bad.wav").size())) << c.what;
        }
    }
}

TEST(WavReader, FileErrorsNameThePath) {
    test::TempDir dir;
    auto readError = [](const std::string& path) { return errorOf([&] { readWav(path, "x"); }); };
    const std::string missing = (dir.path() / "none.wav").string();
    EXPECT_EQ(readError(missing), missing + ": no such file");

    auto bytes = monoOf({1, 2, 3, 4}).build();
    // The whole file is 52 bytes. 30 ends inside the fmt chunk, which fills bytes 20 to 35.
    bytes.resize(30);
    const std::string cut = (dir.path() / "cut.wav").string();
    writeFile(cut, bytes);
    EXPECT_EQ(readError(cut).rfind(cut + ": truncated", 0), 0u) << readError(cut);
}
