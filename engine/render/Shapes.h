#pragma once

#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

// Simple shapes, centred on the origin, with outward normals.
namespace shapes {

MeshData box(glm::vec3 size = glm::vec3(1.0f));
MeshData sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along y: two half spheres joined by a tube; height includes the caps.
MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int rings = 12);
MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Base at y = -height/2, tip at +height/2.
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// A ring around the y axis.
MeshData torus(float radius = 0.5f, float tube = 0.125f, int segments = 32, int sides = 12);
// In x-z, facing up.
MeshData plane(glm::vec2 size = glm::vec2(10.0f), int divisions = 10);
// In x-y, facing -z (toward a camera looking along +z).
MeshData quad(glm::vec2 size = glm::vec2(1.0f));

// The shape by its data name with its default size; false for an unknown name.
bool byName(const std::string& name, MeshData& out);
const std::vector<std::string>& names();

}  // namespace shapes

}  // namespace engine
