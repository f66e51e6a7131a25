// Synthesises every sound clip of the game into <out-dir>/<name>.wav (22050 Hz, mono, 16-bit PCM).
// Usage: synth <out-dir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/synth/Sounds.h"

namespace {

// Low byte first whatever the host's byte order, as WAV requires.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const synth::Buffer& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, 1);  // mono
    put32(out, synth::rate);
    // Bytes per second: 22050 samples of 2 bytes make 44100.
    put32(out, synth::rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double v : samples) {
        // Clamping comes first, since a value such as 1.5 would not fit in 16 bits. 0.89 becomes
        // 29163, and the cast to unsigned keeps the two's complement bits.
        const long s = std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32767.0);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth <out-dir>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "synth: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    size_t total = 0;
    for (const synth::Sound& s : synth::makeSounds()) {
        const std::string path = (dir / (s.name + ".wav")).string();
        // Stops at the first failure; clips already written stay in place.
        if (!writeWav(path, s.samples)) {
            std::cerr << "synth: cannot write " << path << "\n";
            return 1;
        }
        // 44 is the header: the 36 counted in writeWav plus the 8 before them.
        total += 44 + s.samples.size() * 2;
        std::printf("%-14s %6.2f s%s\n", s.name.c_str(),
                    static_cast<double>(s.samples.size()) / synth::rate, s.loop ? "  loop" : "");
    }
    std::printf("%zu bytes in %s\n", total, dir.string().c_str());
    return 0;
}
