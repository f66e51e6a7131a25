#pragma once

#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// The game's icon for the desktop, drawn from data/tables/desktopIcon.json: the sizes it is
// drawn at, and layers, each a sprite, tinted by its colour and centred, as large as fits, in its
// box (left, bottom, right, top, as fractions of the icon). Both throw DataError naming the file
// and the field.

// Pixels a side an icon may have.
constexpr int maxDesktopIconSize = 1024;

std::vector<int> desktopIconSizes(const std::string& dataDir);
Bitmap desktopIcon(const std::string& dataDir, int size);

}  // namespace engine
