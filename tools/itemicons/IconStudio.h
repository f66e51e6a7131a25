#pragma once

#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace itemicons {

// One item's icon, clear where the backdrop showed.
struct Icon {
    std::string name;  // the sprite's name, "iconHair3"
    std::string item;  // where the item is named, "hairs[3] (character/Hair3)"
    engine::Bitmap picture;
};

// Every hair, outfit and hat drawn from the item's own mesh, worn by the diver of the character
// preview, and every trick from the trick's pose rig (in the order of the diver's rigs), with the
// game's renderer, framed as <dataDir>/tables/itemIcons.json says. Needs a display for GL.
// Throws naming the file, the item and the field of a bad table or a bad item: a piece of no known
// shape, or without its colour, stops the run rather than draw a blank or white icon.
std::vector<Icon> renderIcons(const std::string& dataDir);

}  // namespace itemicons
