#pragma once

#include <string>

#include "engine/render/BoneFigure.h"

namespace engine {

// A figure as a glTF file: a node tree of bones (named as the skeleton's objects) with the
// figure's pieces below them. A piece is a node with a mesh: the mesh's name is the shape or
// mesh file drawn, the node's scale its size, its translation and rotation its offset and
// rotation, the base colour of the mesh's material (which it must have) its colour, and the node's
// extras
// {"slot": ..., "variant": ...} its look slot and variant. The scene's extras
// {"wearing": {"slot": "variant"}} say what each slot wears. Pieces keep their node order.
// Throws DataError naming the file, the node and the field.
FigureData readFigureFile(const std::string& path);

}  // namespace engine
