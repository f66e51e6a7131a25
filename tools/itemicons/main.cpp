// Renders one icon per hair, outfit, hat and trick (IconStudio) and writes them as sprites:
//   build/bin/item_icons data
// writes data/sprites/iconHair<n>.png, iconOutfit<n>.png, iconHat<n>.png and iconTrick<n>.png
// (tricks in the order of the diver's rigs), framed as data/tables/itemIcons.json says. Run it
// again when a mesh, a pose or the table changes. It draws with Mesa's software renderer: without a
// display, run it under xvfb-run -a.
#include <cstdlib>
#include <iostream>

#include "engine/render/PngFile.h"
#include "tools/itemicons/IconStudio.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: item_icons DATA_DIR\n";
        return 2;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const std::string data = argv[1];
    try {
        const std::string out = data + "/sprites/";
        const std::vector<itemicons::Icon> icons = itemicons::renderIcons(data);
        for (const itemicons::Icon& icon : icons)
            engine::writePng(out + icon.name + ".png", icon.picture);
        std::cout << "wrote " << icons.size() << " icons to " << out << "\n";
    } catch (const std::exception& e) {
        std::cerr << "item_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
