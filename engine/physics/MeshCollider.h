#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in the object's own space: `indices` holds three vertex numbers per triangle.
// Or `mesh` names a mesh file of data/meshes (its "vertices" and "triangles"), so a shape that
// is drawn and collided is written down once. It does not move with a rigid body; as a trigger
// it may sit under one.
class MeshCollider : public Collider {
  public:
    std::string mesh;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    static void describe(TypeBuilder<MeshCollider>& t);

    // The bounds of its triangles in the object's own space (unscaled); false when it has none.
    bool localBounds(glm::vec3& min, glm::vec3& max) const;

  protected:
    std::unique_ptr<physics::Shape> buildShape(const glm::vec3& scale,
                                               std::string& problem) const override;
};

}  // namespace engine
