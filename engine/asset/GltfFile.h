#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace engine {

// glTF 2.0 files (.glb, or .gltf with its buffers) read through tinygltf.

// <stem>.glb when there is one, else <stem>.gltf when there is one, else <stem>.glb.
std::string gltfPath(const std::string& stem);
bool isGltfFile(const std::string& path);

// Throws DataError naming the file when it cannot be read.
tinygltf::Model readGltf(const std::string& path);

// Every triangle primitive of every mesh node of the file's scene, in node order, with the
// positions exactly as stored (a node's own transform is applied only when it has one).
struct GltfTriangles {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;     // one per position, or none
    std::vector<glm::vec4> colors;  // one per position, or none
    std::vector<uint32_t> indices;
};
// Throws DataError naming the file and the accessor, primitive or node that is wrong.
GltfTriangles readGltfTriangles(const std::string& path);

}  // namespace engine
