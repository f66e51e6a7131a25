/*
 * Flattens the meshes of a glTF file's scene into one list of triangles and stops with a DataError
 * at the first thing it cannot use. readGltf gets the parsed model through a loadable module;
 * readGltfTriangles walks the node tree and passes each node's mesh to addMesh, which appends to
 * one shared GltfTriangles. addMesh fetches its data through floats and indices, and both leave
 * the bounds checks to elements. The uvs and colors must match the positions index for index, so
 * padding and base offsets have to change together.
 */
#include "engine/asset/GltfFile.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/asset/GltfLoader.h"
#include "engine/core/InstallPaths.h"
#include "engine/core/LoadableModule.h"
#include "engine/scene/DataError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Does not return, so code after a failed check may rely on the condition having held. An empty
// field means the problem concerns the whole file.
[[noreturn]] void fail(const std::string& file, const std::string& field,
                       const std::string& reason) {
    throw DataError({DataProblem{file, "", field, reason}});
}

// Zero stands for a type not read here; indices() refuses such a type before it copies a byte.
size_t componentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// The bytes of each element of an accessor, checked against its buffer.
struct Elements {
    const unsigned char* first = nullptr;
    // stride is the distance in bytes between the starts of two elements; it exceeds the element's
    // size when attributes are interleaved.
    size_t stride = 0, count = 0;
};

Elements elements(const tinygltf::Model& m, int index, int componentType, int components,
                  const std::string& file) {
    const std::string at = "accessors[" + std::to_string(index) + "]";
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
        fail(file, at, "no such accessor");
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    // The readers copy a fixed number of bytes per element, so the stored layout must be exactly
    // the one asked for; nothing is converted.
    if (a.componentType != componentType ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
        fail(file, at,
             "expected " + std::to_string(components) + " components of type " +
                 std::to_string(componentType));
    if (a.sparse.isSparse) fail(file, at, "sparse accessors are not read");
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
        fail(file, at, "no buffer view");
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size())
        fail(file, at, "no buffer");
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    const size_t size = componentSize(componentType) * static_cast<size_t>(components);
    // A byteStride of 0 means the elements are tightly packed.
    const size_t stride = v.byteStride ? v.byteStride : size;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a whole stride: 4 elements of 12 bytes at
    // stride 32 take 32 * 3 + 12 = 108 bytes. Testing the count first keeps count - 1 from
    // wrapping on an empty accessor.
    if (a.count > 0 && (stride < size || v.byteOffset + v.byteLength > data.size() ||
                        a.byteOffset + stride * (a.count - 1) + size > v.byteLength))
        fail(file, at, "its " + std::to_string(a.count) + " elements run past their buffer");
    return {data.data() + start, stride, a.count};
}

template <int N>
std::vector<glm::vec<N, float>> floats(const tinygltf::Model& m, int index,
                                       const std::string& file) {
    const Elements e = elements(m, index, TINYGLTF_COMPONENT_TYPE_FLOAT, N, file);
    std::vector<glm::vec<N, float>> out(e.count);
    for (size_t i = 0; i < e.count; ++i) {
        // Copied bytewise because the offsets and stride come from the file and need not be
        // aligned for a float.
        std::memcpy(&out[i], e.first + i * e.stride, sizeof(out[i]));
        for (int k = 0; k < N; ++k)
            if (!std::isfinite(out[i][k]))
                fail(file, "accessors[" + std::to_string(index) + "]",
                     "element " + std::to_string(i) + " is not a finite number");
    }
    return out;
}

std::vector<uint32_t> indices(const tinygltf::Model& m, int index, const std::string& file) {
    // elements() makes this check too, but the component type is read from the accessor before
    // that call.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
        fail(file, "accessors[" + std::to_string(index) + "]", "no such accessor");
    const int type = m.accessors[static_cast<size_t>(index)].componentType;
    const Elements e = elements(m, index, type, 1, file);
    std::vector<uint32_t> out(e.count);
    for (size_t i = 0; i < e.count; ++i) {
        const unsigned char* p = e.first + i * e.stride;
        if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            out[i] = *p;
        } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t v;
            std::memcpy(&v, p, 2);
            out[i] = v;
        } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            std::memcpy(&out[i], p, 4);
        } else {
            // Reached at the first element, so an empty accessor gives an empty list whatever its
            // type.
            fail(file, "accessors[" + std::to_string(index) + "]", "expected unsigned indices");
        }
    }
    return out;
}

glm::mat4 nodeMatrix(const tinygltf::Node& n) {
    // A full matrix wins over separate translation, rotation and scale. Both glTF and glm store
    // columns first, so value 12 lands in out[3][0], the x of the translation.
    if (n.matrix.size() == 16) {
        glm::mat4 out;
        for (int i = 0; i < 16; ++i) out[i / 4][i % 4] = static_cast<float>(n.matrix[i]);
        return out;
    }
    glm::mat4 out(1.0f);
    if (n.translation.size() == 3)
        out = glm::translate(out, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first. The products
    // build translation * rotation * scale, so a point is scaled first and moved last.
    if (n.rotation.size() == 4)
        out *= glm::mat4_cast(
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) out = glm::scale(out, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return out;
}

// Lets the walk skip the matrix product for a node that stores no transform and pass its parent's
// matrix on unchanged.
bool hasTransform(const tinygltf::Node& n) {
    return !n.matrix.empty() || !n.translation.empty() || !n.rotation.empty() || !n.scale.empty();
}

void addMesh(const tinygltf::Model& m, size_t meshIndex, const glm::mat4* transform,
             const std::string& file, GltfTriangles& out) {
    const tinygltf::Mesh& mesh = m.meshes[meshIndex];
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const tinygltf::Primitive& prim = mesh.primitives[p];
        const std::string at =
            "meshes[" + std::to_string(meshIndex) + "].primitives[" + std::to_string(p) + "]";
        // A mode of -1, meaning none was set, counts as triangles, the glTF default.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
            fail(file, at, "expected triangles (mode 4), got mode " + std::to_string(prim.mode));
        const auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) fail(file, at, "no POSITION");
        const auto positions = floats<3>(m, pos->second, file);
        // Taken before this primitive's positions are appended: it is where they start in the
        // shared list.
        const auto base = static_cast<uint32_t>(out.positions.size());
        for (const glm::vec3& v : positions)
            out.positions.push_back(transform ? glm::vec3(*transform * glm::vec4(v, 1.0f)) : v);
        auto optional = [&](const char* name, auto& list, auto read) {
            const auto it = prim.attributes.find(name);
            if (it == prim.attributes.end()) return;
            const auto values = read(it->second);
            if (values.size() != positions.size())
                fail(file, at + "." + name, "expected one per position");
            // Earlier primitives may have lacked this attribute. Filling up to base first keeps
            // the lists aligned: with base 4 and an empty list, the first value goes to place 4,
            // beside position 4. The list is never longer than base here, so nothing is cut off.
            list.resize(base, {});
            list.insert(list.end(), values.begin(), values.end());
        };
        optional("TEXCOORD_0", out.uvs, [&](int i) { return floats<2>(m, i, file); });
        optional("COLOR_0", out.colors, [&](int i) { return floats<4>(m, i, file); });
        std::vector<uint32_t> own;
        if (prim.indices >= 0) {
            own = indices(m, prim.indices, file);
        } else {
            // Without an index list the positions are used in stored order, three to a triangle.
            for (uint32_t i = 0; i < positions.size(); ++i) own.push_back(i);
        }
        if (own.size() % 3) fail(file, at + ".indices", "expected whole triangles");
        for (uint32_t i : own) {
            // Checked against this primitive's own positions, so an index cannot reach into
            // another primitive's. With base 4, index 2 is stored as 6.
            if (i >= positions.size())
                fail(file, at + ".indices",
                     "index " + std::to_string(i) + " past the " +
                         std::to_string(positions.size()) + " positions");
            out.indices.push_back(base + i);
        }
    }
}

using LoadGltf = bool (*)(const std::string*, tinygltf::Model*, std::string*);

// Loaded once, at the first read; a module that did not load fails every read alike.
struct GltfModule {
    // Members are initialised in the order they are declared, and load's initialiser uses both
    // path and error, so load must stay last.
    std::string path = modulePath(gltfModuleFile);
    std::string error;
    LoadGltf load = reinterpret_cast<LoadGltf>(moduleEntry(path, "diverLoadGltf", error));
};

}  // namespace

// When neither file exists the .glb name is still returned, so a later read has a path to report.
// File system errors count as absent instead of throwing.
std::string gltfPath(const std::string& stem) {
    std::error_code ec;
    if (fs::is_regular_file(stem + ".glb", ec)) return stem + ".glb";
    if (fs::is_regular_file(stem + ".gltf", ec)) return stem + ".gltf";
    return stem + ".glb";
}

// Compares case as written: "a.glb" matches, "a.GLB" does not.
bool isGltfFile(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    return ext == ".glb" || ext == ".gltf";
}

tinygltf::Model readGltf(const std::string& path) {
    std::error_code ec;
    // Tested before the module is touched, so a missing file is reported as such even where the
    // module cannot load.
    if (!fs::is_regular_file(path, ec)) fail(path, "", "cannot open the file");
    static const GltfModule module;
    if (!module.load)
        fail(path, "", "the glTF module \"" + module.path + "\" did not load: " + module.error);
    tinygltf::Model model;
    std::string err;
    if (!module.load(&path, &model, &err)) fail(path, "", "not a readable glTF file: " + err);
    return model;
}

GltfTriangles readGltfTriangles(const std::string& path) {
    const tinygltf::Model m = readGltf(path);
    GltfTriangles out;
    // The default scene's nodes and everything below them, parents first.
    std::vector<std::pair<int, glm::mat4>> todo;
    const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (static_cast<size_t>(scene) < m.scenes.size())
        for (int n : m.scenes[static_cast<size_t>(scene)].nodes)
            todo.emplace_back(n, glm::mat4(1.0f));
    std::vector<bool> seen(m.nodes.size());
    for (size_t k = 0; k < todo.size(); ++k) {
        // This must be a copy: adding children below can move the vector's storage and would leave
        // a reference dangling.
        const auto [index, parent] = todo[k];
        // Refusing a second visit also ends a cycle among children, which would otherwise keep the
        // list growing forever.
        if (index < 0 || static_cast<size_t>(index) >= m.nodes.size() ||
            seen[static_cast<size_t>(index)])
            fail(path, "nodes[" + std::to_string(index) + "]", "no such node, or a node twice");
        seen[static_cast<size_t>(index)] = true;
        const tinygltf::Node& n = m.nodes[static_cast<size_t>(index)];
        const glm::mat4 world = hasTransform(n) ? parent * nodeMatrix(n) : parent;
        // Compared by value, so transforms that cancel out exactly also count as unmoved and the
        // stored positions pass through untouched.
        const bool moved = world != glm::mat4(1.0f);
        if (n.mesh >= 0) {
            if (static_cast<size_t>(n.mesh) >= m.meshes.size())
                fail(path, "nodes[" + std::to_string(index) + "].mesh", "no such mesh");
            addMesh(m, static_cast<size_t>(n.mesh), moved ? &world : nullptr, path, out);
        }
        for (int c : n.children) todo.emplace_back(c, world);
    }
    if (out.indices.empty()) fail(path, "", "the mesh has no triangles");
    // Primitives after the last one with the attribute added positions only, which leaves the list
    // short. A list that is still empty stays empty, meaning no primitive supplied any values.
    if (!out.uvs.empty()) out.uvs.resize(out.positions.size(), {});
    if (!out.colors.empty()) out.colors.resize(out.positions.size(), glm::vec4(1.0f));
    return out;
}

}  // namespace engine
