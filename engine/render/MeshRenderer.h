#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Draws a mesh at its object's transform. `mesh` is a shape made by code ("box", "sphere",
// "capsule", "cylinder", "cone", "torus", "plane", "quad") or the name of a mesh file under
// data/meshes (Board for data/meshes/Board.json or Board.obj). Shapes are one unit across
// (the box 1 x 1 x 1, the sphere 1 wide, the capsule and cylinder 2 tall, the plane 10 x 10 in x
// and z); the transform's scale sizes them.
class MeshRenderer : public Component {
  public:
    std::string mesh = "box";
    Material material;

    static void describe(TypeBuilder<MeshRenderer>& t) {
        t.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
    }
};

}  // namespace engine
