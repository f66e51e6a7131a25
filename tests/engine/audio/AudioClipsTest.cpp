/*
 * Checks how sound clips are found by name, read from WAV files and referred to by data fields.
 * Most tests fill a temporary folder with one good and one broken file and ask an AudioClips made
 * for that folder. ClipRef goes through the shared AudioClips instead, so its tests depend on that
 * object's current directory. The last test runs over the game's own sounds and checks their
 * format, length and total size.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClips.h"
#include "engine/audio/ClipRef.h"
#include "engine/scene/FieldCodec.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Lets a ClipRef field be read outside a scene: object references resolve to nothing and deferred
// work is dropped.
struct NoReferences : LoadContext {
    Object* resolve(const std::string&) const override { return nullptr; }
    void defer(std::function<void(const LoadContext&)>) override {}
};

// Turns a throw into its message so that tests can look for parts of it. Something thrown that
// does not derive from std::exception passes through and fails the test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// splash.wav, half a second long, and broken.wav, cut off in its header.
void writeSplashAndBroken(const test::TempDir& dir) {
    WavBytes w;
    // At 22050 samples per second, 11025 samples last the half second that the tests expect.
    w.samples = std::vector<int16_t>(11025, 5);
    writeFile(dir.path() / "splash.wav", w.build());
    auto broken = w.build();
    // In a plain WAV file the first 12 bytes are the RIFF preamble and the next 8 open the format
    // chunk, so 20 bytes end before any format value.
    broken.resize(20);
    writeFile(dir.path() / "broken.wav", broken);
}

}  // namespace

TEST(AudioClips, ReadsEachClipOnceByName) {
    test::TempDir dir;
    writeSplashAndBroken(dir);

    AudioClips clips(dir.path().string());
    const AudioClip& a = clips.require("splash");
    EXPECT_EQ(a.name, "splash");
    EXPECT_DOUBLE_EQ(a.length(), 0.5);
    // Compares addresses, not contents: asking again must give the same object, so a clip handed
    // out earlier can be kept.
    EXPECT_EQ(&clips.require("splash"), &a);
    EXPECT_EQ(clips.find("splash"), &a);
    // The list goes by the files in the folder, sorted and without their extension, and includes a
    // file that cannot be read.
    EXPECT_EQ(clips.available(), (std::vector<std::string>{"broken", "splash"}));

    // For a missing file find gives nullptr while require throws, so find suits callers that can
    // do without the clip.
    EXPECT_EQ(clips.find("missing"), nullptr);
    const std::string missing = errorOf([&] { clips.require("missing"); });
    EXPECT_TRUE(contains(missing, "\"missing\"") && contains(missing, "missing.wav does not exist"))
        << missing;
    // A file that is there but broken is never taken for a missing one.
    const std::string bad = errorOf([&] { clips.find("broken"); });
    EXPECT_TRUE(contains(bad, "broken.wav: not a sound file")) << bad;
    // Names stay inside the sound folder.
    EXPECT_TRUE(contains(errorOf([&] { clips.require("../splash"); }), "not a plain name"));

    AudioClip made{.name = "made", .samples = std::vector<int16_t>(100)};
    // A clip made in code needs no file and is found by name like the others. A second one under
    // the same name is refused instead of replacing the first, which callers may already refer to.
    const AudioClip& added = clips.add(made);
    EXPECT_EQ(&clips.require("made"), &added);
    EXPECT_TRUE(contains(errorOf([&] { clips.add(made); }), "already added"));
}

TEST(AudioClips, WithoutSamplesAClipKeepsOnlyItsLength) {
    test::TempDir dir;
    writeSplashAndBroken(dir);

    AudioClips clips(dir.path().string());
    // Has to come before the first request for splash; a clip already read with its samples keeps
    // them.
    clips.keepSamples(false);
    const AudioClip& length = clips.require("splash");
    EXPECT_TRUE(length.samples.empty());
    // The length cannot be worked out from the samples here, since none are kept, so it has to be
    // stored on its own.
    EXPECT_DOUBLE_EQ(length.length(), 0.5);
    EXPECT_EQ(&clips.require("splash"), &length);
    // Leaving out the samples does not skip the check of the file.
    EXPECT_TRUE(contains(errorOf([&] { clips.find("broken"); }), "broken.wav: not a sound file"));

    // Once the samples are wanted the clip is read whole, and serves both ways from then on.
    clips.keepSamples(true);
    const AudioClip& whole = clips.require("splash");
    EXPECT_EQ(whole.samples.size(), 11025u);
    EXPECT_DOUBLE_EQ(whole.length(), 0.5);
    clips.keepSamples(false);
    EXPECT_EQ(&clips.require("splash"), &whole);
    EXPECT_DOUBLE_EQ(length.length(), 0.5);  // handed out earlier, still valid
}

// A clip field reads no file: a clip is read when it first plays, so a file broken after the
// data was checked makes the clip silent, not the scene unloadable.
TEST(AudioClips, ClipFieldReadsTheFileOnlyWhenTheClipPlays) {
    test::TempDir dir;
    writeSplashAndBroken(dir);
    AudioClips& shared = AudioClips::shared();
    // The shared object serves every test in the process, so its folder is noted here and set
    // again at the end. Otherwise later tests would look for the game's clips in the temporary
    // folder.
    const std::string before = shared.directory();
    shared.setDirectory(dir.path().string());

    NoReferences ctx;
    ClipRef ref;
    // Reading the field checks that the file exists but not what is in it, so "broken" passes and
    // "missing" throws. The damage shows at the first get, as nullptr.
    EXPECT_NO_THROW(FieldCodec<ClipRef>::read(ref, Json("broken"), ctx));
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW(FieldCodec<ClipRef>::read(ref, Json("missing"), ctx), FieldError);
    shared.setDirectory(before);
}

// Uses the game's own sounds through the shared AudioClips, so click1 must be among them.
TEST(AudioClips, ClipFieldReadsANameAndFailsOnAMissingFile) {
    NoReferences ctx;
    ClipRef ref;
    FieldCodec<ClipRef>::read(ref, Json("click1"), ctx);
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_EQ(ref.get(), &AudioClips::shared().require("click1"));
    EXPECT_EQ(FieldCodec<ClipRef>::write(ref), Json("click1"));

    // JSON null is how data says that no clip is set. It clears the name read before and is
    // written back as null.
    FieldCodec<ClipRef>::read(ref, Json(nullptr), ctx);
    EXPECT_TRUE(ref.empty());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(FieldCodec<ClipRef>::write(ref), Json(nullptr));

    const std::string missing =
        errorOf([&] { FieldCodec<ClipRef>::read(ref, Json("noSuchClip"), ctx); });
    EXPECT_TRUE(contains(missing, "\"noSuchClip\"") && contains(missing, "noSuchClip.wav"))
        << missing;
    EXPECT_TRUE(contains(errorOf([&] { FieldCodec<ClipRef>::read(ref, Json(3), ctx); }),
                         "expected a sound clip name or null, got 3"));
    EXPECT_THROW(FieldCodec<ClipRef>::read(ref, Json(""), ctx), FieldError);
}

// Unlike reading a field, making a ClipRef from a name in code checks no file. empty() tells
// whether a name is set, not whether the clip can be found.
TEST(AudioClips, ClipNamedInCodeResolvesOnFirstUse) {
    ClipRef named("noSuchClipEither");
    EXPECT_FALSE(named.empty());
    EXPECT_EQ(named.get(), nullptr);  // no file: silent, not an error
    ClipRef real("gift");
    EXPECT_EQ(real.get(), &AudioClips::shared().require("gift"));
}

// Every clip the game plays, with the loops its scenes keep running.
TEST(AudioClips, EveryClipTheGameNamesIsInTheData) {
    const std::vector<std::string> oneShots{
        "woosh1",       "woosh2",       "bombSplash1",  "bombSplash2", "bloodSplash1",
        "bloodSplash2", "waterSplash1", "waterSplash2", "bone1",       "bone2",
        "buttonDown",   "buttonDown2",  "blop",         "click1",      "purchase",
        "gift",         "cone",         "jump"};
    const std::vector<std::string> loops{"wind", "poolAmbience", "poolLapping", "underwater",
                                         "music"};
    AudioClips& clips = AudioClips::shared();
    for (bool loop : {false, true}) {
        for (const std::string& name : loop ? loops : oneShots) {
            const AudioClip* clip = nullptr;
            // The assignment happens inside the assertion, so a clip that throws ends the test
            // before the null pointer is used below.
            ASSERT_NO_THROW(clip = &clips.require(name)) << name;
            EXPECT_EQ(clip->sampleRate, 22050) << name;
            EXPECT_EQ(clip->channels, 1) << name;
            EXPECT_GT(clip->length(), 0.05) << name;
            // Loops have to last at least four seconds on top of the 0.05 asked of every clip.
            if (loop) {
                EXPECT_GE(clip->length(), 4.0) << name;
            }
        }
    }
    // Adds up everything in the folder, including files that neither list names, and keeps it
    // under 3 MiB, or 3145728 bytes.
    uintmax_t bytes = 0;
    for (auto& entry : std::filesystem::directory_iterator(clips.directory()))
        bytes += entry.file_size();
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}
