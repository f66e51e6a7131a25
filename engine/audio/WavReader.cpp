/*
 * Turns a WAV file into an AudioClip, or throws AudioError at the first thing that does not fit.
 * parseWav and readWav wrap their input in a byte source with size() and at(), so the one parse
 * template serves memory and disk alike. parse checks the 12-byte header, walks the chunks, has
 * readFormat check the fmt chunk, and notes where the data chunk lies. Samples are converted last,
 * after the whole chunk list has passed.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Little-endian on any host: 44 AC 00 00 gives 0xAC44, 44100. The casts come before the shifts
// because a byte of 128 or more shifted by 24 would overflow a signed int.
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::string tag(const uint8_t* p) {
    std::string t(reinterpret_cast<const char*>(p), 4);
    // Unprintable bytes become '?' so a damaged id can still be put in an error message. Neither
    // "fmt " nor "data" contains '?', so the change cannot make a false match.
    for (char& c : t)
        if (c < 32 || c > 126) c = '?';
    return t;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

Format readFormat(const uint8_t* p, uint32_t size, const std::string& file) {
    auto fail = [&](const std::string& why) { throw AudioError(file + ": " + why); };
    // size is the chunk's declared length, tested before p is touched; the caller fetches no more
    // than 16 bytes, and a longer fmt chunk is accepted with its tail ignored.
    if (size < 16) fail("fmt chunk is " + std::to_string(size) + " bytes, needs 16");
    const uint16_t code = u16(p);
    const uint16_t channels = u16(p + 2);
    const uint32_t rate = u32(p + 4);
    const uint32_t byteRate = u32(p + 8);
    const uint16_t blockAlign = u16(p + 12);
    const uint16_t bits = u16(p + 14);
    if (code != 1) fail("format code " + std::to_string(code) + " is not integer PCM (1)");
    if (channels != 1 && channels != 2)
        fail(std::to_string(channels) + " channels; only mono and stereo are read");
    if (bits != 16) fail(std::to_string(bits) + " bits per sample; only 16 are read");
    // The upper bound also keeps the arithmetic below small: 384000 * 4 is far inside 32 bits, and
    // the rate fits an int.
    if (rate == 0 || rate > 384000) fail("sample rate " + std::to_string(rate) + " Hz");
    if (blockAlign != channels * 2)
        fail("block align " + std::to_string(blockAlign) + " does not fit " +
             std::to_string(channels) + " channels of 16 bits");
    // Stereo at 44100 Hz must say 44100 * 4 = 176400.
    if (byteRate != rate * blockAlign)
        fail("byte rate " + std::to_string(byteRate) + " does not fit the sample rate");
    return {channels, static_cast<int>(rate)};
}

// A whole file in memory.
struct MemoryBytes {
    const std::vector<uint8_t>& bytes;
    size_t size() const { return bytes.size(); }
    // The count goes unchecked here, so parse has to compare every range with size() before it
    // asks.
    const uint8_t* at(size_t offset, size_t) const { return bytes.data() + offset; }
};

// A file read piece by piece as the parser asks, so a clip read for its length never reads its
// samples. A piece stays valid until the next is asked for.
struct FileBytes {
    std::ifstream& in;
    size_t total;
    const std::string& file;
    std::vector<uint8_t> piece;
    size_t size() const { return total; }
    // Reuses one buffer, so a second call overwrites or moves what the first returned; parse
    // copies the id and size out of a chunk header before it fetches the body.
    const uint8_t* at(size_t offset, size_t count) {
        piece.resize(count);
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(count));
        if (!in || static_cast<size_t>(in.gcount()) != count)
            throw AudioError(file + ": read failed");
        return piece.data();
    }
};

template <class Bytes>
AudioClip parse(Bytes& bytes, const std::string& file, std::string name, WavPart part) {
    auto fail = [&](const std::string& why) { throw AudioError(file + ": " + why); };
    const size_t size = bytes.size();
    if (size < 12) fail("truncated: " + std::to_string(size) + " bytes is too short for a header");
    const uint8_t* b = bytes.at(0, 12);
    if (std::memcmp(b, "RIFF", 4) != 0) fail("not a RIFF file");
    if (std::memcmp(b + 8, "WAVE", 4) != 0) fail("not a WAVE file (form \"" + tag(b + 8) + "\")");
    // The size field leaves out its own 4 bytes and the "RIFF" tag: 36 means a 44-byte file. The
    // sum is 64-bit because a field near the 32-bit limit would wrap.
    const uint64_t riffEnd = uint64_t{u32(b + 4)} + 8;
    if (riffEnd > size)
        fail("truncated: the header says " + std::to_string(riffEnd) + " bytes, the file has " +
             std::to_string(size));
    if (riffEnd < size) fail(std::to_string(size - riffEnd) + " stray bytes after the RIFF chunk");

    Format format;
    size_t dataAt = 0;
    uint32_t dataSize = 0;
    size_t at = 12;
    // An odd last chunk without its pad byte leaves at one past size, which ends the loop before
    // size - at could wrap.
    while (at < size) {
        if (size - at < 8) fail("truncated chunk header at byte " + std::to_string(at));
        const uint8_t* h = bytes.at(at, 8);
        const std::string id = tag(h);
        const uint32_t chunkSize = u32(h + 4);
        at += 8;
        // Compared with what remains, not as at + chunkSize, so a huge declared size cannot
        // overflow the test.
        if (chunkSize > size - at)
            fail("truncated: chunk \"" + id + "\" says " + std::to_string(chunkSize) + " bytes, " +
                 std::to_string(size - at) + " remain");
        if (id == "fmt ") {
            // Zero channels means no fmt chunk yet, since readFormat returns 1 or 2. In the same
            // way dataAt 0 means no data chunk, as a real one starts well past the header.
            if (format.channels) fail("a second fmt chunk");
            format = readFormat(bytes.at(at, std::min<size_t>(chunkSize, 16)), chunkSize, file);
        } else if (id == "data") {
            if (!format.channels) fail("data chunk before the fmt chunk");
            if (dataAt) fail("a second data chunk");
            // A stereo frame is 4 bytes, so 10 bytes would be two and a half frames.
            if (chunkSize % (format.channels * 2) != 0)
                fail("data chunk of " + std::to_string(chunkSize) +
                     " bytes is not a whole number of frames");
            dataAt = at;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even size.
        at += chunkSize + (chunkSize & 1u);
    }
    if (!format.channels) fail("no fmt chunk");
    if (!dataAt) fail("no data chunk");

    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = format.sampleRate;
    clip.channels = format.channels;
    // Leaves before the samples are fetched: 176400 data bytes in stereo give 44100 frames.
    if (part == WavPart::LengthOnly) {
        clip.unreadFrames = dataSize / (format.channels * 2u);
        return clip;
    }
    const uint8_t* data = bytes.at(dataAt, dataSize);
    clip.samples.resize(dataSize / 2);
    // An empty data chunk is accepted and gives no samples. The bytes FF FF are read as 65535 and
    // become -1.
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(u16(data + 2 * i));
    return clip;
}

}  // namespace

AudioClip parseWav(const std::vector<uint8_t>& bytes, const std::string& file, std::string name,
                   WavPart part) {
    MemoryBytes source{bytes};
    return parse(source, file, std::move(name), part);
}

AudioClip readWav(const std::string& path, std::string name, WavPart part) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw AudioError(path + ": no such file");
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // The error_code overloads do not throw, so a failed size query is caught here, before size is
    // used.
    if (ec || !in) throw AudioError(path + ": cannot be opened");
    FileBytes source{in, static_cast<size_t>(size), path, {}};
    return parse(source, path, std::move(name), part);
}

}  // namespace engine
