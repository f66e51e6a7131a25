#pragma once

#include <string>

#include "engine/render/Bitmap.h"

namespace testing_support {

// Reads back the PNGs our writer makes (8-bit RGBA, stored or fixed-code deflate). Throws
// std::runtime_error for anything else or for a damaged file (bad CRC or Adler checksum).
engine::Bitmap readPng(const std::string& path);

}  // namespace testing_support
