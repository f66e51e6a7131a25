/*
 * Decodes a PNG file into a Bitmap. readPng loads the whole file, walks its chunks with a CRC
 * check on each, and joins the IDAT data into one zlib stream. inflate expands that stream, taking
 * bits through Bits and symbols through fixedLiteral, and compares the Adler-32 of the result.
 * readPng then undoes the row filters from the top row down, since a row may be predicted from the
 * one above it.
 */
#include "tests/engine/render/PngReader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/render/PngWriter.h"

namespace testing_support {

namespace {

// pos and bit together mark the next unread bit, counting from the low end of each byte. The input
// is held by reference, so the vector must outlive this reader.
struct Bits {
    const std::vector<uint8_t>& in;
    size_t pos = 0;
    int bit = 0;
    // The first bit read becomes bit 0 of the result: the bits 1, 1, 0 give 3 here but 6 through
    // rev. Asking for 0 bits consumes nothing and returns 0, which suits codes without extra bits.
    uint32_t get(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (pos >= in.size()) throw std::runtime_error("deflate stream ends early");
            v |= static_cast<uint32_t>((in[pos] >> bit) & 1) << i;
            if (++bit == 8) {
                bit = 0;
                ++pos;
            }
        }
        return v;
    }
    // Huffman codes come most significant bit first.
    uint32_t rev(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | get(1);
        return v;
    }
};

// The value read so far tells how long the code is: up to 0x17 it ends at 7 bits, from 0x30 to
// 0xC7 at 8, and the rest take a ninth. So 0x190 gives 144 and 0x1FF gives 255.
uint32_t fixedLiteral(Bits& b) {
    uint32_t c = b.rev(7);
    if (c <= 0x17) return c + 256;
    c = (c << 1) | b.get(1);
    if (c >= 0x30 && c <= 0xBF) return c - 0x30;
    if (c >= 0xC0 && c <= 0xC7) return c - 0xC0 + 280;
    c = (c << 1) | b.get(1);
    return c - 0x190 + 144;
}

std::vector<uint8_t> inflate(const std::vector<uint8_t>& z) {
    static const uint16_t lenBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const uint8_t lenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const uint16_t distBase[] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const uint8_t distExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    if (z.size() < 6 || (z[0] & 0x0F) != 8) throw std::runtime_error("not a zlib stream");
    Bits b{z, 2};
    std::vector<uint8_t> out;
    for (bool last = false; !last;) {
        last = b.get(1);
        const uint32_t type = b.get(2);
        if (type == 0) {
            // Stored data starts on a byte boundary: after the 3 header bits of a first block, 5
            // bits are dropped.
            if (b.bit) b.get(8 - b.bit);
            const uint32_t len = b.get(16);
            b.get(16);
            for (uint32_t i = 0; i < len; ++i) out.push_back(static_cast<uint8_t>(b.get(8)));
        } else if (type == 1) {
            for (;;) {
                const uint32_t s = fixedLiteral(b);
                if (s < 256) {
                    out.push_back(static_cast<uint8_t>(s));
                } else if (s == 256) {
                    break;
                } else {
                    // The extra length bits precede the distance code in the stream. Symbol 265
                    // has base 11 and one extra bit, so the length is 11 or 12.
                    const uint32_t len = lenBase[s - 257] + b.get(lenExtra[s - 257]);
                    const uint32_t d = b.rev(5);
                    const uint32_t dist = distBase[d] + b.get(distExtra[d]);
                    if (dist > out.size()) throw std::runtime_error("deflate distance too far");
                    // out grows with each push, so a copy may overlap itself: distance 1 and
                    // length 5 repeat the last byte five times.
                    for (uint32_t i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
                }
            }
        } else {
            throw std::runtime_error("deflate block type not read here");
        }
    }
    if (b.bit) b.get(8 - b.bit);
    uint32_t adler = 0;
    for (int i = 0; i < 4; ++i) adler = (adler << 8) | b.get(8);
    if (adler != engine::adler32(out.data(), out.size())) throw std::runtime_error("bad Adler-32");
    return out;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

engine::Bitmap readPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    if (d.size() < 8 || d[1] != 'P' || d[2] != 'N' || d[3] != 'G')
        throw std::runtime_error(path + ": not a PNG");
    size_t i = 8;
    int w = 0, h = 0;
    std::vector<uint8_t> idat;
    // Length, type and CRC take 4 bytes each, hence 12 plus the n data bytes.
    while (i + 12 <= d.size()) {
        const uint32_t n = be32(&d[i]);
        const std::string type(d.begin() + static_cast<long>(i) + 4,
                               d.begin() + static_cast<long>(i) + 8);
        if (i + 12 + n > d.size()) throw std::runtime_error(path + ": chunk runs past the end");
        if (engine::crc32(&d[i + 4], n + 4) != be32(&d[i + 8 + n]))
            throw std::runtime_error(path + ": bad CRC in " + type);
        if (type == "IHDR") {
            w = static_cast<int>(be32(&d[i + 8]));
            h = static_cast<int>(be32(&d[i + 12]));
            if (d[i + 16] != 8 || d[i + 17] != 6)
                throw std::runtime_error(path + ": not 8-bit RGBA");
        } else if (type == "IDAT") {
            idat.insert(idat.end(), d.begin() + static_cast<long>(i) + 8,
                        d.begin() + static_cast<long>(i + 8 + n));
        }
        i += 12 + n;
    }
    const std::vector<uint8_t> raw = inflate(idat);
    const size_t stride = static_cast<size_t>(w) * 4;
    // Each row has a filter byte before its pixels, so 2 by 2 pixels need 2 * (8 + 1) = 18 bytes.
    if (raw.size() != static_cast<size_t>(h) * (stride + 1))
        throw std::runtime_error(path + ": wrong data size");
    engine::Bitmap b(w, h);
    std::vector<uint8_t> prev(stride, 0), row(stride);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &raw[static_cast<size_t>(y) * (stride + 1)];
        for (size_t x = 0; x < stride; ++x) {
            // The left neighbour is 4 bytes back, the same channel of the previous pixel, and
            // comes from row because it is already decoded. Neighbours outside the picture count
            // as 0.
            const int a = x >= 4 ? row[x - 4] : 0, up = prev[x], c = x >= 4 ? prev[x - 4] : 0;
            int pred = 0;
            switch (src[0]) {
                case 0:
                    pred = 0;
                    break;
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = up;
                    break;
                case 3:
                    pred = (a + up) / 2;
                    break;
                case 4: {
                    // The neighbour closest to a + up - c wins, ties going to a, then up. With a =
                    // 10, up = 20, c = 12, p is 18 and up is chosen.
                    const int p = a + up - c, pa = std::abs(p - a), pb = std::abs(p - up),
                              pc = std::abs(p - c);
                    pred = pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
                    break;
                }
                default:
                    throw std::runtime_error(path + ": unknown row filter");
            }
            // The sum wraps at 256, as the filters expect: 250 + 10 gives 4.
            row[x] = static_cast<uint8_t>(src[1 + x] + pred);
        }
        // The file stores the top row first and the bitmap the bottom row first, so with h = 3 row
        // 0 goes to row 2.
        std::copy(row.begin(), row.end(),
                  b.rgba.begin() + static_cast<long>(static_cast<size_t>(h - 1 - y) * stride));
        prev = row;
    }
    return b;
}

}  // namespace testing_support
