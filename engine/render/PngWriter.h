#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// PNG files of our own, with no image library: 8-bit RGBA, each row filtered by its left
// neighbour, compressed with fixed-code deflate.
std::vector<uint8_t> encodePng(const Bitmap& bitmap);
// Throws std::runtime_error naming the file when it cannot be written.
void writePng(const std::string& path, const Bitmap& bitmap);

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
// A zlib stream of the bytes.
std::vector<uint8_t> deflateFixed(const std::vector<uint8_t>& bytes);

}  // namespace engine
