#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A triangle mesh on the CPU. Triangles wind so that cross(b - a, c - a) points out of the
// surface. Every vertex has a position, a normal, a texture coordinate and a colour.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    uint32_t addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 color = glm::vec4(1.0f));
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Appends another mesh moved by a matrix (normals by its inverse transpose), tinted.
    void append(const MeshData& other, const glm::mat4& transform,
                glm::vec4 tint = glm::vec4(1.0f));
    // Normals from the faces, for meshes given without them.
    void computeNormals();
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
};

}  // namespace engine
