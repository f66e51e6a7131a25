#pragma once

#include <string>

#include "engine/render/Bitmap.h"

// The game's icon for the desktop at one size, from the layers of data/tables/desktopIcon.json:
// each a sprite, tinted by its colour and centred, as large as fits, in its box (left, bottom,
// right, top, as fractions of the icon). Throws DataError naming the file and the field.
engine::Bitmap desktopIcon(const std::string& dataDir, int size);
