#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// PNG pictures through libpng. Any PNG reads (palette, grey, 16-bit, interlaced) and comes back
// as 8-bit straight-alpha RGBA, rows bottom up like every Bitmap; writes are 8-bit RGBA.

// Pictures larger than this a side are refused before any pixel is decoded.
constexpr int maxPngSide = 16384;

// Throws DataError naming the file when it is missing, not a PNG, damaged or too large.
Bitmap readPng(const std::string& path);
// Reads only the header.
glm::ivec2 pngSize(const std::string& path);
// Throws std::runtime_error naming the file when it cannot be written.
void writePng(const std::string& path, const Bitmap& bitmap);

}  // namespace engine
