// Writes a sprite as a PNG file, for the places outside the game that want an image file (the
// desktop notification icons):
//   build/bin/sprite_png DATA_DIR SPRITE OUT.png [RRGGBB]
// The optional colour tints the sprite the way an image does.
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/render/PngFile.h"
#include "engine/render/SpriteLibrary.h"

namespace {

bool parseTint(const std::string& hex, glm::u8vec4& out) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long v = std::stoul(hex, nullptr, 16);
    out = glm::u8vec4((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, 255);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    glm::u8vec4 tint(255);
    if (argc < 4 || argc > 5 || (argc == 5 && !parseTint(argv[4], tint))) {
        std::cerr << "usage: sprite_png DATA_DIR SPRITE OUT.png [RRGGBB]\n";
        return 2;
    }
    try {
        engine::Bitmap bitmap = engine::SpriteLibrary::load(argv[1], argv[2]).bitmap;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                const glm::u8vec4 c = bitmap.at(x, y);
                bitmap.set(x, y, glm::u8vec4(glm::uvec4(c) * glm::uvec4(tint) / 255u));
            }
        engine::writePng(argv[3], bitmap);
    } catch (const engine::DataError& e) {
        for (auto& p : e.problems()) std::cerr << p.message() << "\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << argv[3] << "\n";
    return 0;
}
