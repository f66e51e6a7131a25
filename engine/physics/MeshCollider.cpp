/*
 * Builds Bullet triangle mesh shapes from the component's own vertices and indices, or from a
 * named glTF file when one is set. File triangles go through a shared cache that keeps either the
 * data or the reason it could not be read. Bounds and shape both draw on that cache, but only the
 * shape build passes the reason on. Scale enters only at the shape build, so the bounds stay
 * unscaled.
 */
#include "engine/physics/MeshCollider.h"

#include <map>

#include "engine/asset/GltfFile.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/DataRoot.h"

namespace engine {

DIVER_COMPONENT(MeshCollider);

namespace {

struct Triangles {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::string problem;
};

// The triangles of data/meshes/<name>.glb (or .gltf), read once per file.
const Triangles& meshFile(const std::string& name) {
    // Growing a std::map leaves its entries in place, so the returned references stay valid. A
    // failure is kept too: the same path is not read again.
    static std::map<std::string, Triangles> cache;
    const std::string file = gltfPath(dataRoot() + "/meshes/" + name);
    auto [it, fresh] = cache.try_emplace(file);
    Triangles& t = it->second;
    if (!fresh) return t;
    if (name.empty() || name.find("..") != std::string::npos) {
        t.problem = "mesh: \"" + name + "\" is not a mesh name";
        return t;
    }
    try {
        GltfTriangles read = readGltfTriangles(file);
        t.vertices = std::move(read.positions);
        t.indices.assign(read.indices.begin(), read.indices.end());
    } catch (const DataError& e) {
        t.problem = "mesh: " + std::string(e.what());
    }
    return t;
}

}  // namespace

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.field("mesh", &MeshCollider::mesh)
        .field("vertices", &MeshCollider::vertices, -100000, 100000)
        .field("indices", &MeshCollider::indices);
}

bool MeshCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    const std::vector<glm::vec3>& points = mesh.empty() ? vertices : meshFile(mesh).vertices;
    // A mesh file that failed to load has no vertices, so it ends here too, with min and max
    // untouched.
    if (points.empty()) return false;
    min = max = points.front();
    for (const glm::vec3& p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

std::unique_ptr<physics::Shape> MeshCollider::buildShape(const glm::vec3& scale,
                                                         std::string& problem) const {
    const std::vector<glm::vec3>* points = &vertices;
    const std::vector<int>* triangles = &indices;
    if (!mesh.empty()) {
        const Triangles& file = meshFile(mesh);
        if (!file.problem.empty()) {
            problem = file.problem;
            return nullptr;
        }
        points = &file.vertices;
        triangles = &file.indices;
    }
    if (triangles->empty()) {
        problem = "indices: no triangles";
        return nullptr;
    }
    // Seven indices leave a remainder of 1 and are refused; the building loop reads i + 2 and
    // would run past the end.
    if (triangles->size() % 3 != 0) {
        problem = "indices: " + std::to_string(triangles->size()) +
                  " numbers do not make whole triangles";
        return nullptr;
    }
    // With 4 vertices the valid numbers are 0 to 3. Checking them all first lets the lambda below
    // index without a test.
    for (size_t i = 0; i < triangles->size(); ++i) {
        const int v = (*triangles)[i];
        if (v < 0 || static_cast<size_t>(v) >= points->size()) {
            problem = "indices: [" + std::to_string(i) + "] is " + std::to_string(v) +
                      ", not one of the " + std::to_string(points->size()) + " vertices";
            return nullptr;
        }
    }
    auto s = std::make_unique<physics::Shape>();
    s->mesh = std::make_unique<btTriangleMesh>();
    auto at = [&](size_t i) {
        return physics::toBt((*points)[static_cast<size_t>((*triangles)[i])] * scale);
    };
    for (size_t i = 0; i < triangles->size(); i += 3)
        s->mesh->addTriangle(at(i), at(i + 1), at(i + 2), false);
    // The shape keeps a pointer to the triangles and builds its tree from them here, so they must
    // all be added first.
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
    s->convex = false;
    return s;
}

}  // namespace engine
