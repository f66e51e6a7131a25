#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace engine {

class Object;

// Every mesh and figure file under the data folder, each problem with its file and field (the
// sprites are SpriteLibrary::validate's).
std::vector<DataProblem> validateRenderAssets(const std::string& dataDir);

// The asset names an object tree uses: the meshes of MeshRenderers, the textures of materials,
// the sprites of images and particle renderers, and the figures of BoneFigures with their parts'
// bones and meshes. Problems are reported against `file`, with the object's path.
void checkRenderNames(const Object& root, const std::string& dataDir, const std::string& file,
                      std::vector<DataProblem>& out);

}  // namespace engine
