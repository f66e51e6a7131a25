// Synthesises every sound clip of <data-dir>/tables/sounds.json into <data-dir>/sounds (22050 Hz,
// mono) through libsndfile: <name>.wav (16-bit PCM), or <name>.ogg (Ogg Vorbis) for a clip longer
// than longClip seconds. --check writes nothing there and fails naming every file that differs
// from what this writes, and every file there that no row of the table makes.
// Usage: synth [--check] <data-dir>

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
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

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a sound file; empty when it cannot be read.
std::vector<short> samplesOf(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<short> pcm(static_cast<size_t>(info.frames * info.channels));
    sf_readf_short(f, pcm.data(), info.frames);
    sf_close(f);
    return pcm;
}

// An Ogg stream carries a fresh serial number on every run, so Ogg files match when their decoded
// samples do; WAV files match byte for byte.
bool sameSound(const std::filesystem::path& made, const std::filesystem::path& kept, bool vorbis) {
    if (!std::filesystem::exists(kept)) return false;
    if (vorbis) return samplesOf(made) == samplesOf(kept) && !samplesOf(kept).empty();
    return bytesOf(made) == bytesOf(kept);
}

// The files in the sounds folder that no row of the table makes: a sound the game still loads
// after its row is gone would otherwise go unnoticed.
int reportStrays(const std::filesystem::path& kept, const std::set<std::string>& made) {
    std::error_code ec;
    std::set<std::filesystem::path> strays;
    for (const auto& entry : std::filesystem::directory_iterator(kept, ec))
        if (!made.count(entry.path().filename().string())) strays.insert(entry.path());
    for (const auto& path : strays)
        std::cerr << "synth: " << path.string() << " is made by no row of the sound table\n";
    return static_cast<int>(strays.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() != 1) {
        std::cerr << "usage: synth [--check] <data-dir>\n";
        return 2;
    }
    const std::filesystem::path data = args.front();
    const std::string tablePath = (data / "tables" / "sounds.json").string();
    std::vector<synth::Sound> sounds;
    try {
        std::ifstream in(tablePath);
        if (!in) throw std::runtime_error(tablePath + ": cannot be read");
        sounds = synth::makeSounds(nlohmann::json::parse(in), tablePath);
    } catch (const std::exception& e) {
        std::cerr << "synth: " << e.what() << "\n";
        return 1;
    }
    const std::filesystem::path kept = data / "sounds";
    const std::filesystem::path dir = check ? std::filesystem::temp_directory_path() /
                                                  ("synth-check-" + std::to_string(::getpid()))
                                            : kept;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "synth: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    size_t total = 0;
    int differing = 0;
    std::set<std::string> made;
    for (const synth::Sound& s : sounds) {
        const bool vorbis = static_cast<double>(s.samples.size()) / synth::rate > longClip;
        const std::string file = s.name + (vorbis ? ".ogg" : ".wav");
        made.insert(file);
        const std::string path = (dir / file).string();
        if (!writeSound(path, s.samples, vorbis)) {
            std::cerr << "synth: cannot write " << path << "\n";
            return 1;
        }
        if (check) {
            if (!sameSound(path, kept / file, vorbis)) {
                std::cerr << "synth: " << (kept / file).string()
                          << " differs from what the sound table makes\n";
                ++differing;
            }
            continue;
        }
        total += std::filesystem::file_size(path);
        std::printf("%-14s %6.2f s%s\n", s.name.c_str(),
                    static_cast<double>(s.samples.size()) / synth::rate, s.loop ? "  loop" : "");
    }
    const int strays = reportStrays(kept, made);
    if (check) {
        std::filesystem::remove_all(dir, ec);
        return differing + strays == 0 ? 0 : 1;
    }
    std::printf("%zu bytes in %s\n", total, dir.string().c_str());
    return 0;
}
