/*
 * Encodes a bitmap as a PNG in memory and can write it to disk. Rows are flipped and filtered into
 * one byte array, which is compressed into a zlib stream and wrapped in length-prefixed,
 * checksummed chunks. The compressor looks for earlier copies of the coming bytes and sends either
 * a literal or a length and distance pair through a bit writer. Both checksums can also be
 * continued over data that arrives in pieces.
 */
#include "engine/render/PngWriter.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

// Packs bits into bytes from the lowest bit up. Writing bits(1, 1) and then bits(1, 2) puts 1, 1,
// 0 into the byte, which then holds 3.
class BitWriter {
  public:
    std::vector<uint8_t> out;
    // Extra bits and block headers go least significant bit first.
    void bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) put((value >> i) & 1u);
    }
    // Huffman codes go most significant bit first.
    void code(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) put((value >> i) & 1u);
    }
    // Completes a partly filled byte with zero bits; on a byte boundary it adds nothing. It must
    // run before whole bytes are appended to out directly.
    void flush() {
        if (fill_) out.push_back(acc_);
        acc_ = 0;
        fill_ = 0;
    }

  private:
    void put(uint32_t bit) {
        acc_ = static_cast<uint8_t>(acc_ | (bit << fill_));
        if (++fill_ == 8) flush();
    }
    uint8_t acc_ = 0;
    int fill_ = 0;
};

// Writes a symbol in deflate's fixed Huffman code, whose lengths depend on the range. Symbol 65
// becomes 0x71 in 8 bits, and 256, the end of the block, becomes seven zero bits.
void literal(BitWriter& w, uint32_t symbol) {
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + symbol - 280, 8);
}

// Each length code covers the values from its base up to what its extra bits can add; the distance
// tables below work the same way.
constexpr std::array<uint16_t, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> distBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> distExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length from 3 to 258 and a distance from 1 to 32768; smaller values would run the
// searches past the start of the tables. Length 12 at distance 6 gives symbol 265 (base 11) with
// extra bit 1, then distance code 4 (base 5) with extra bit 1.
void match(BitWriter& w, uint32_t length, uint32_t distance) {
    // Searching from the end gives length 258 its own code, 285, which has no extra bits.
    size_t l = lengthBase.size() - 1;
    while (lengthBase[l] > length) --l;
    literal(w, static_cast<uint32_t>(257 + l));
    w.bits(length - lengthBase[l], lengthExtra[l]);
    size_t d = distBase.size() - 1;
    while (distBase[d] > distance) --d;
    w.code(static_cast<uint32_t>(d), 5);
    w.bits(distance - distBase[d], distExtra[d]);
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const auto n = static_cast<uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<uint8_t>(n >> s));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uint32_t crc = crc32(png.data() + start, png.size() - start);
    for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<uint8_t>(crc >> s));
}

}  // namespace

// Handles a byte per step with a table built on the first call. Because the value is inverted on
// entry and on return, passing an earlier result as crc continues that checksum.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at each step keeps both sums far from overflow. From the initial 1, a single
        // byte 97 makes a and b both 98, giving 0x00620062.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> deflateFixed(const std::vector<uint8_t>& bytes) {
    constexpr size_t window = 32768, maxLength = 258, hashSize = 1u << 15;
    BitWriter w;
    // The two-byte zlib header: deflate with a 32 KB window and no preset dictionary.
    w.out = {0x78, 0x01};
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    // One candidate per 3-byte hash: quick, and screenshots are long runs of few colours.
    std::vector<int64_t> last(hashSize, -1);
    auto hash = [&](size_t i) {
        return ((bytes[i] * 2654435761u) ^ (bytes[i + 1] * 40503u) ^ bytes[i + 2]) & (hashSize - 1);
    };
    size_t i = 0;
    while (i < bytes.size()) {
        uint32_t bestLen = 0, bestDist = 0;
        // The hash reads three bytes, so the last two positions of the input can't start a match.
        if (i + 3 <= bytes.size()) {
            const size_t h = hash(i);
            const int64_t cand = last[h];
            last[h] = static_cast<int64_t>(i);
            // Deflate distances reach back 32768 bytes at most, so an older candidate is unusable.
            if (cand >= 0 && i - static_cast<size_t>(cand) <= window) {
                const size_t c = static_cast<size_t>(cand);
                size_t len = 0;
                // The copy may overlap the bytes it produces. Nine equal bytes become one literal
                // and a match of length 8 at distance 1. Comparing the bytes also weeds out hash
                // collisions.
                const size_t limit = std::min(maxLength, bytes.size() - i);
                while (len < limit && bytes[c + len] == bytes[i + len]) ++len;
                if (len >= 3) {
                    bestLen = static_cast<uint32_t>(len);
                    bestDist = static_cast<uint32_t>(i - c);
                }
            }
        }
        if (bestLen) {
            match(w, bestLen, bestDist);
            // Index the skipped positions sparsely to keep long runs fast.
            for (size_t k = i + 1; k < i + bestLen && k + 3 <= bytes.size(); k += 4)
                last[hash(k)] = static_cast<int64_t>(k);
            i += bestLen;
        } else {
            literal(w, bytes[i]);
            ++i;
        }
    }
    literal(w, 256);
    w.flush();
    // The checksum is taken over the uncompressed bytes and stored highest byte first.
    const uint32_t a = adler32(bytes.data(), bytes.size());
    for (int s = 24; s >= 0; s -= 8) w.out.push_back(static_cast<uint8_t>(a >> s));
    return std::move(w.out);
}

std::vector<uint8_t> encodePng(const Bitmap& bitmap) {
    const auto width = static_cast<size_t>(bitmap.width),
               height = static_cast<size_t>(bitmap.height);
    std::vector<uint8_t> raw;
    raw.reserve(height * (width * 4 + 1));
    for (size_t row = 0; row < height; ++row) {
        // PNG rows go from the top; the bitmap's from the bottom.
        const uint8_t* src = bitmap.rgba.data() + (height - 1 - row) * width * 4;
        raw.push_back(1);  // filter "sub": differences to the pixel on the left
        // x counts bytes, so x - 4 is the same channel of the pixel to the left; the first pixel
        // is stored as it is. Differences wrap modulo 256: 10 after 250 is stored as 16.
        for (size_t x = 0; x < width * 4; ++x)
            raw.push_back(static_cast<uint8_t>(src[x] - (x >= 4 ? src[x - 4] : 0)));
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
        for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<uint8_t>(v >> s));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", deflateFixed(raw));
    chunk(png, "IEND", {});
    return png;
}

void writePng(const std::string& path, const Bitmap& bitmap) {
    // Encoding comes before the file is opened, so an exception there leaves an existing file
    // untouched.
    const std::vector<uint8_t> png = encodePng(bitmap);
    // Binary mode keeps newline bytes in the data from being translated on Windows.
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write \"" + path + "\"");
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error("cannot write \"" + path + "\"");
}

}  // namespace engine
