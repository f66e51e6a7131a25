// Synthesises every sound clip of the game into <out-dir> (22050 Hz, mono) through libsndfile:
// <name>.wav (16-bit PCM), or <name>.ogg (Ogg Vorbis) for a clip longer than longClip seconds.
// Usage: synth <out-dir>

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/synth/Sounds.h"

namespace {

// Longer clips (the music) are compressed.
constexpr double longClip = 10.0;
constexpr double vorbisQuality = 0.5;

bool writeSound(const std::string& path, const synth::Buffer& samples, bool vorbis) {
    SF_INFO info{};
    info.samplerate = synth::rate;
    info.channels = 1;
    info.format = vorbis ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    if (vorbis) {
        double quality = vorbisQuality;
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    std::vector<short> pcm;
    for (double v : samples)
        pcm.push_back(
            static_cast<short>(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32767.0)));
    const bool ok = sf_writef_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size())) ==
                    static_cast<sf_count_t>(pcm.size());
    return sf_close(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth <out-dir>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "synth: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    size_t total = 0;
    for (const synth::Sound& s : synth::makeSounds()) {
        const bool vorbis = static_cast<double>(s.samples.size()) / synth::rate > longClip;
        const std::string path = (dir / (s.name + (vorbis ? ".ogg" : ".wav"))).string();
        if (!writeSound(path, s.samples, vorbis)) {
            std::cerr << "synth: cannot write " << path << "\n";
            return 1;
        }
        total += std::filesystem::file_size(path);
        std::printf("%-14s %6.2f s%s\n", s.name.c_str(),
                    static_cast<double>(s.samples.size()) / synth::rate, s.loop ? "  loop" : "");
    }
    std::printf("%zu bytes in %s\n", total, dir.string().c_str());
    return 0;
}
