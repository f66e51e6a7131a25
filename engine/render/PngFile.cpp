/*
 * Reads and writes PNG files through libpng's simplified API. Both readers go through openPng,
 * which checks the header and the size and hands back an open png_image; the caller must then
 * finish or free it. Failed reads throw DataError, since the picture is data, while a failed write
 * throws std::runtime_error.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <stdexcept>

#include "engine/scene/DataError.h"

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw DataError({DataProblem{path, "", "", reason}});
}

// Opens the header; the image holds libpng's state until finished or freed.
png_image openPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        fail(path, std::string("not a readable PNG picture: ") + image.message);
    if (image.width < 1 || image.height < 1 || image.width > maxPngSide ||
        image.height > maxPngSide) {
        // fail throws, so libpng's state has to be released first or it would leak.
        png_image_free(&image);
        fail(path, "expected 1 to " + std::to_string(maxPngSide) + " pixels a side, got " +
                       std::to_string(image.width) + " x " + std::to_string(image.height));
    }
    return image;
}

}  // namespace

Bitmap readPng(const std::string& path) {
    png_image image = openPng(path);
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    // Four bytes a pixel, so a row of 3 pixels is 12 bytes. Within maxPngSide this is at most
    // 65536 and fits the type.
    const auto stride = static_cast<png_int_32>(image.width * 4);
    // The negative stride tells libpng that the bottom row comes first in memory, which flips the
    // file's top-down rows. This call releases the image's state whether it succeeds or fails.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), -stride, nullptr))
        fail(path, std::string("damaged PNG picture: ") + image.message);
    return out;
}

glm::ivec2 pngSize(const std::string& path) {
    png_image image = openPng(path);
    const glm::ivec2 size(static_cast<int>(image.width), static_cast<int>(image.height));
    // No pixels are read here, so nothing else would release the state.
    png_image_free(&image);
    return size;
}

void writePng(const std::string& path, const Bitmap& bitmap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(bitmap.width * 4);
    // The same negative stride as in readPng, so a picture written and read back stays upright.
    // The 0 means no conversion to 8 bits, as the bitmap already has them.
    if (!png_image_write_to_file(&image, path.c_str(), 0, bitmap.rgba.data(), -stride, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

}  // namespace engine
