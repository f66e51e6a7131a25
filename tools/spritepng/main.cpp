// Writes a sprite as a PNG file, for the places outside the game that want an image file (the
// desktop notification icons):
//   build/bin/sprite_png DATA_DIR SPRITE OUT.png [RRGGBB]
// The optional colour tints the sprite the way an image does. The game's icon for the desktop
// menus, SIZE pixels a side:
//   build/bin/sprite_png --icon DATA_DIR SIZE OUT.png
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/render/DesktopIcon.h"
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

// 1 to maxDesktopIconSize, else 0.
int parseSize(const std::string& text) {
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int n = std::stoi(text);
    return n <= engine::maxDesktopIconSize ? n : 0;
}

engine::Bitmap tinted(engine::Bitmap bitmap, glm::u8vec4 tint) {
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const glm::u8vec4 c = bitmap.at(x, y);
            bitmap.set(x, y, glm::u8vec4(glm::uvec4(c) * glm::uvec4(tint) / 255u));
        }
    return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
    const bool icon = argc > 1 && std::string(argv[1]) == "--icon";
    glm::u8vec4 tint(255);
    const bool usable = icon ? argc == 5 && parseSize(argv[3]) > 0
                             : argc >= 4 && argc <= 5 && (argc == 4 || parseTint(argv[4], tint));
    if (!usable) {
        std::cerr << "usage: sprite_png DATA_DIR SPRITE OUT.png [RRGGBB]\n"
                     "       sprite_png --icon DATA_DIR SIZE OUT.png (SIZE 1 to 1024)\n";
        return 2;
    }
    const char* out = icon ? argv[4] : argv[3];
    try {
        engine::writePng(out,
                         icon ? engine::desktopIcon(argv[2], parseSize(argv[3]))
                              : tinted(engine::SpriteLibrary::load(argv[1], argv[2]).bitmap, tint));
    } catch (const engine::DataError& e) {
        for (auto& p : e.problems()) std::cerr << p.message() << "\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << out << "\n";
    return 0;
}
