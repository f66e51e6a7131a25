/*
 * Builds and combines triangle meshes held as parallel vertex arrays plus a list of indices into
 * them. Vertices are added first, and the index each one returns is what triangles refer to.
 * Appending renumbers the other mesh's triangles to follow the vertices already present.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <limits>

namespace engine {

uint32_t MeshData::addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 color) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// The other mesh must be a different object, because the loops reread its sizes while this one
// grows.
void MeshData::append(const MeshData& other, const glm::mat4& transform, glm::vec4 tint) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring matrix turns the triangles inside out: wind them the other way.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Taken before any vertex is added: with 24 vertices present, the other mesh's index 2 becomes
    // 26.
    const auto base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        const glm::vec3 n = normalMatrix * other.normals[i];
        const float len = glm::length(n);
        addVertex(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)),
                  len > 0.0f ? n / len : n, other.uvs[i], other.colors[i] * tint);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        if (mirrored)
            addTriangle(base + other.indices[i], base + other.indices[i + 2],
                        base + other.indices[i + 1]);
        else
            addTriangle(base + other.indices[i], base + other.indices[i + 1],
                        base + other.indices[i + 2]);
    }
}

void MeshData::computeNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
                        c = positions[indices[i + 2]];
        // The cross product's length is twice the triangle's area, so larger faces weigh more in a
        // shared vertex's normal.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices with no triangle, or whose faces cancel out, get an upward normal instead of a
        // division by zero.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

glm::vec3 MeshData::boundsMin() const {
    // Starts at the largest float so that the first position replaces it; an empty mesh reports
    // zero.
    glm::vec3 lo(std::numeric_limits<float>::max());
    for (auto& p : positions) lo = glm::min(lo, p);
    return positions.empty() ? glm::vec3(0.0f) : lo;
}

glm::vec3 MeshData::boundsMax() const {
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (auto& p : positions) hi = glm::max(hi, p);
    return positions.empty() ? glm::vec3(0.0f) : hi;
}

}  // namespace engine
