#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/scene/DataError.h"

namespace engine {

// The meshes that MeshRenderers name: the shapes made by code, and the glTF files under
// <data>/meshes (<name>.glb or <name>.gltf): every triangle primitive of the file's scene, with
// its texture coordinates and vertex colours when it has them; normals come from the faces.
class MeshLibrary {
  public:
    explicit MeshLibrary(std::string dataDir);

    // nullptr for a name that is neither a shape nor a readable file (reported once on stderr).
    const MeshData* find(const std::string& name);
    bool has(const std::string& name) const { return exists(dataDir_, name); }

    static bool exists(const std::string& dataDir, const std::string& name);
    // The mesh files' names (without .glb or .gltf), sorted.
    static std::vector<std::string> fileNames(const std::string& dataDir);
    // Throws DataError naming the file and the field.
    static MeshData load(const std::string& dataDir, const std::string& name);
    // Every mesh file checked.
    static std::vector<DataProblem> validate(const std::string& dataDir);

  private:
    std::string dataDir_;
    std::map<std::string, std::unique_ptr<MeshData>> cache_;
    std::set<std::string> missing_;
};

}  // namespace engine
