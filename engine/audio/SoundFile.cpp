#include "engine/audio/SoundFile.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

namespace {

struct Closer {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// libsndfile's container of each extension.
int containerOf(const std::string& extension) {
    return extension == ".ogg" ? SF_FORMAT_OGG : SF_FORMAT_WAV;
}

// libsndfile reads a header that disagrees with the file (a chunk longer than what follows it,
// a cut-off file) and notes it in its log as "... (should be N)"; such a file is damaged.
std::string damage(SNDFILE* file) {
    std::string log(4096, '\0');
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    log.resize(log.find('\0'));
    const size_t at = log.find("(should be");
    if (at == std::string::npos) return "";
    const size_t start = log.rfind('\n', at) + 1;
    return log.substr(start, log.find('\n', at) - start);
}

std::string containerName(int container) {
    SF_FORMAT_INFO info{};
    info.format = container;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof(info)) == 0 && info.name)
        return info.name;
    return "format " + std::to_string(container);
}

// Whether the stream's last page is whole, marked as the end, and the file's last bytes: a file
// cut off inside a page gets no length from libsndfile, and must not get one here either.
bool endsOnLastPage(OggVorbis_File& vf) {
    constexpr ogg_int64_t largestPage = 27 + 255 + 255 * 255;
    auto* in = static_cast<FILE*>(vf.datasource);
    const ogg_int64_t start = vf.offsets[vf.links];
    if (!in || start < 0 || vf.end - start <= 0 || vf.end - start > largestPage) return false;
    std::vector<char> tail(static_cast<size_t>(vf.end - start));
    if (std::fseek(in, static_cast<long>(start), SEEK_SET) != 0 ||
        std::fread(tail.data(), 1, tail.size(), in) != tail.size())
        return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::copy(tail.begin(), tail.end(), ogg_sync_buffer(&sync, static_cast<long>(tail.size())));
    ogg_sync_wrote(&sync, static_cast<long>(tail.size()));
    ogg_page page;
    const bool whole =
        ogg_sync_pageseek(&sync, &page) == static_cast<long>(tail.size()) && ogg_page_eos(&page);
    ogg_sync_clear(&sync);
    return whole;
}

// What an Ogg Vorbis file holds, read by vorbisfile from its three headers and its last page:
// libsndfile's open also builds the decoder, most of the time a run that makes no sound spends on
// sound. Empty when vorbisfile refuses the file or it is not one plain, whole stream; libsndfile
// then reads it as before and says what is wrong.
std::optional<SF_INFO> vorbisHeaders(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
    std::optional<SF_INFO> info;
    const vorbis_info* vi = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (vi && ov_streams(&vf) == 1 && frames >= 0 && endsOnLastPage(vf)) {
        info = SF_INFO{};
        info->frames = frames;
        info->samplerate = static_cast<int>(vi->rate);
        info->channels = vi->channels;
        info->format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    ov_clear(&vf);
    return info;
}

}  // namespace

const std::vector<std::string>& soundExtensions() {
    static const std::vector<std::string> all = {".wav", ".ogg"};
    return all;
}

AudioClip readSound(const std::string& path, std::string name, SoundPart part) {
    auto fail = [&](const std::string& why) { throw AudioError(path + ": " + why); };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) fail("no such file");
    const std::string extension = std::filesystem::path(path).extension().string();
    std::optional<SF_INFO> headers;
    if (part == SoundPart::LengthOnly && extension == ".ogg") headers = vorbisHeaders(path);
    SF_INFO info = headers.value_or(SF_INFO{});
    std::unique_ptr<SNDFILE, Closer> file;
    if (!headers) {
        file.reset(sf_open(path.c_str(), SFM_READ, &info));
        if (!file) fail(std::string("not a sound file: ") + sf_strerror(nullptr));
    }
    const int container = info.format & SF_FORMAT_TYPEMASK;
    if (container != containerOf(extension))
        fail("the file holds " + containerName(container) + ", its name says " + extension);
    if (container == SF_FORMAT_OGG && (info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_VORBIS)
        fail("an Ogg file of another codec than Vorbis");
    if (info.channels != 1 && info.channels != 2)
        fail(std::to_string(info.channels) + " channels; only mono and stereo are read");
    if (info.samplerate < 1 || info.samplerate > 384000)
        fail("sample rate " + std::to_string(info.samplerate) + " Hz");
    if (info.frames < 0) fail("no length");
    if (file)
        if (const std::string line = damage(file.get()); !line.empty())
            fail("truncated or damaged: its header reads \"" + line + "\"");

    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = info.samplerate;
    clip.channels = info.channels;
    if (part == SoundPart::LengthOnly) {
        clip.unreadFrames = static_cast<size_t>(info.frames);
        return clip;
    }
    // Read as floats in [-1, 1), so every sample format (float too) comes out at its level;
    // 16-bit samples come back exactly.
    clip.samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    std::vector<float> piece(4096 * static_cast<size_t>(info.channels));
    sf_count_t read = 0;
    while (read < info.frames) {
        const sf_count_t n = sf_readf_float(file.get(), piece.data(),
                                            std::min<sf_count_t>(4096, info.frames - read));
        if (n <= 0) break;
        for (size_t i = 0; i < static_cast<size_t>(n * info.channels); ++i)
            clip.samples.push_back(static_cast<int16_t>(
                std::clamp(std::lround(piece[i] * 32768.0f), -32768L, 32767L)));
        read += n;
    }
    if (read != info.frames)
        fail("truncated: " + std::to_string(read) + " of " + std::to_string(info.frames) +
             " frames read");
    return clip;
}

}  // namespace engine
