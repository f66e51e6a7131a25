#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/scene/DataError.h"

namespace engine {

// The meshes that MeshRenderers name: the shapes made by code, and the files under
// <data>/meshes. A mesh file is JSON:
//   {"parts": [{"shape": "cylinder", "radius": 0.5, "height": 2, "tube": 0.1, "segments": 24,
//               "position": [x, y, z], "rotation": [Euler degrees], "scale": [x, y, z],
//               "color": [r, g, b, a]}, ...],
//    "vertices": [[x, y, z], ...], "triangles": [[a, b, c], ...], "uvs": [[u, v], ...]}
// Parts and the triangle list may be combined; a part's colour tints its vertices.
class MeshLibrary {
  public:
    explicit MeshLibrary(std::string dataDir);

    // nullptr for a name that is neither a shape nor a readable file (reported once on stderr).
    const MeshData* find(const std::string& name);
    bool has(const std::string& name) const { return exists(dataDir_, name); }

    static bool exists(const std::string& dataDir, const std::string& name);
    // The mesh files' names (without .json), sorted.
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
