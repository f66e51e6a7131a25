#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace test {

// glTF files for the tests, written by tinygltf; `edit` may spoil the model before it is
// written.
using GltfEdit = std::function<void(tinygltf::Model&)>;

// One triangle primitive; uvs may be empty.
void writeMeshGltf(const std::string& path, const std::vector<glm::vec3>& positions,
                   const std::vector<uint32_t>& indices, const std::vector<glm::vec2>& uvs = {},
                   const GltfEdit& edit = {});

struct FigurePiece {
    std::string bone;  // a path of bone nodes, "" for the scene root
    std::string slot = "skin", variant, mesh = "box";
    glm::vec3 size{1.0f}, offset{0.0f};
    glm::u8vec4 color{255};
};
void writeFigureGltf(const std::string& path, const std::vector<FigurePiece>& pieces,
                     const std::map<std::string, std::string>& wearing = {},
                     const GltfEdit& edit = {});

}  // namespace test
