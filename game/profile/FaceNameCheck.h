#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace engine {
class Object;
}

namespace game {

// Faces that the code tells apart by their sprite's name: within one group every face needs its
// own name, and a face with a fixed name must carry it. `diver validate` runs this on every tree,
// beside the check that every sprite-name field of the game's components names a sprite file.
void checkComparedFaces(const engine::Object& root, const std::string& file,
                        std::vector<engine::DataProblem>& out);

}  // namespace game
