/*
 * Assembles a RIFF/WAVE file in memory from plain fields and writes it to disk. A test sets the
 * fields, calls build for the bytes, may alter those bytes, and passes them to writeFile. The
 * fields are not checked against each other, which lets a test describe a broken file.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Builds WAV files byte by byte, so tests can make good ones and break them on purpose.
struct WavBytes {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bits = 16;
    // Interleaved when there are several channels, and written as 16 bits whatever the bits field
    // says.
    std::vector<int16_t> samples;
    std::vector<uint8_t> rawData;     // the data chunk's bytes as they are, in place of samples
    std::vector<uint8_t> extraChunk;  // a "LIST" chunk before the data when not empty
    // Puts the data chunk ahead of fmt; it has no effect when withData is false.
    bool dataFirst = false;
    bool withData = true;

    // Low byte first, as WAV wants; bits above the lowest 16 are dropped.
    static void put16(std::vector<uint8_t>& b, uint32_t v) {
        b.push_back(static_cast<uint8_t>(v & 0xff));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    }
    static void put32(std::vector<uint8_t>& b, uint32_t v) {
        put16(b, v & 0xffff);
        put16(b, v >> 16);
    }
    static void tag(std::vector<uint8_t>& b, const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    }
    static void append(std::vector<uint8_t>& b, const std::vector<uint8_t>& more) {
        for (uint8_t v : more) b.push_back(v);
    }

    std::vector<uint8_t> build() const {
        std::vector<uint8_t> fmt, data, body;
        tag(fmt, "fmt ");
        put32(fmt, 16);
        put16(fmt, format);
        put16(fmt, channels);
        put32(fmt, sampleRate);
        put32(fmt, sampleRate * channels * bits / 8);
        put16(fmt, channels * bits / 8);
        put16(fmt, bits);
        tag(data, "data");
        // Once rawData is filled it alone sets the size, so samples must be left empty then.
        put32(data, static_cast<uint32_t>(rawData.empty() ? samples.size() * 2 : rawData.size()));
        // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is stored as 18 FC.
        for (int16_t s : samples) put16(data, static_cast<uint16_t>(s));
        append(data, rawData);
        tag(body, "WAVE");
        if (dataFirst && withData) append(body, data);
        append(body, fmt);
        if (!extraChunk.empty()) {
            tag(body, "LIST");
            put32(body, static_cast<uint32_t>(extraChunk.size()));
            append(body, extraChunk);
            // Chunks start at even offsets. The pad byte is left out of the chunk's own size but
            // counted in the RIFF size.
            if (extraChunk.size() % 2) body.push_back(0);
        }
        if (!dataFirst && withData) append(body, data);
        std::vector<uint8_t> out;
        tag(out, "RIFF");
        // Counts everything after these 8 header bytes: four mono samples give 4 + 24 + 16 = 44 in
        // a file of 52 bytes.
        put32(out, static_cast<uint32_t>(body.size()));
        append(out, body);
        return out;
    }
};

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Replaces an existing file; the stream closes on return, so the caller can read the file at
    // once.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
