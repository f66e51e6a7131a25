#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsTypes.h"

namespace engine {

DIVER_COMPONENT(MeshCollider);

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.field("vertices", &MeshCollider::vertices).field("indices", &MeshCollider::indices);
}

std::unique_ptr<physics::Shape> MeshCollider::buildShape(const glm::vec3& scale,
                                                         std::string& problem) const {
    if (indices.empty()) {
        problem = "indices: no triangles";
        return nullptr;
    }
    if (indices.size() % 3 != 0) {
        problem =
            "indices: " + std::to_string(indices.size()) + " numbers do not make whole triangles";
        return nullptr;
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
            problem = "indices: [" + std::to_string(i) + "] is " + std::to_string(indices[i]) +
                      ", not one of the " + std::to_string(vertices.size()) + " vertices";
            return nullptr;
        }
    }
    auto s = std::make_unique<physics::Shape>();
    s->mesh = std::make_unique<btTriangleMesh>();
    auto at = [&](size_t i) {
        return physics::toBt(vertices[static_cast<size_t>(indices[i])] * scale);
    };
    for (size_t i = 0; i < indices.size(); i += 3)
        s->mesh->addTriangle(at(i), at(i + 1), at(i + 2), false);
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
    s->convex = false;
    return s;
}

}  // namespace engine
