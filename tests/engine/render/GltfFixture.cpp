/*
 * Writes small glTF files for the tests from plain lists of points or figure pieces. Both writers
 * begin with start(), add accessors, meshes and nodes to the model, and end with finish(), which
 * applies the caller's edit and saves. Things refer to each other by index, so the order in which
 * they are added decides the numbers that edits and error paths use.
 */
#include "tests/engine/render/GltfFixture.h"

#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

namespace test {

namespace {

// Appends the values to the model's single buffer and returns the accessor's index. The caller
// must pass a component type and type that match T, as the bytes are copied unchanged. Three
// points take 36 bytes at offset 0, so three indices added next begin at offset 36.
template <typename T>
int addAccessor(tinygltf::Model& m, const std::vector<T>& values, int componentType, int type) {
    tinygltf::Buffer& buffer = m.buffers.empty() ? m.buffers.emplace_back() : m.buffers[0];
    while (buffer.data.size() % 4) buffer.data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.data.size();
    view.byteLength = values.size() * sizeof(T);
    buffer.data.resize(buffer.data.size() + view.byteLength);
    // With no values the offset equals the buffer's size, and indexing there would be out of
    // range.
    if (!values.empty()) std::memcpy(&buffer.data[view.byteOffset], values.data(), view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count = values.size();
    // glTF requires bounds for positions, the only vec3 data written here; texture coordinates and
    // indices go without.
    if constexpr (std::is_same_v<T, glm::vec3>) {
        glm::vec3 lo(0.0f), hi(0.0f);
        // The bounds start from the first point, not from zero, so the origin is not drawn into
        // them: (1, 2, 3) and (4, 0, 5) give (1, 0, 3) to (4, 2, 5).
        if (!values.empty()) lo = hi = values[0];
        for (const auto& v : values) lo = glm::min(lo, v), hi = glm::max(hi, v);
        a.minValues = {lo.x, lo.y, lo.z};
        a.maxValues = {hi.x, hi.y, hi.z};
    }
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size()) - 1;
}

tinygltf::Model start() {
    tinygltf::Model m;
    m.asset.version = "2.0";
    // addNode and the scene's extras use scenes[0] without a check, so this scene has to exist
    // first.
    m.scenes.emplace_back();
    m.defaultScene = 0;
    return m;
}

// A negative parent makes the node a root of the scene. Nodes are linked by index because the list
// may move in memory as it grows.
int addNode(tinygltf::Model& m, tinygltf::Node n, int parent) {
    m.nodes.push_back(std::move(n));
    const int i = static_cast<int>(m.nodes.size()) - 1;
    if (parent < 0)
        m.scenes[0].nodes.push_back(i);
    else
        m.nodes[static_cast<size_t>(parent)].children.push_back(i);
    return i;
}

void finish(tinygltf::Model& m, const std::string& path, const GltfEdit& edit) {
    // The edit comes last, on the complete model, so a test can spoil any part of it and nothing
    // here repairs it afterwards.
    if (edit) edit(m);
    tinygltf::TinyGLTF writer;
    const bool binary = path.size() > 4 && path.substr(path.size() - 4) == ".glb";
    // Buffers are embedded, so the test gets one file with no separate data file beside it. A
    // failed write throws, so that a test does not go on to read an older file.
    if (!writer.WriteGltfSceneToFile(&m, path, false, true, false, binary))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writeMeshGltf(const std::string& path, const std::vector<glm::vec3>& positions,
                   const std::vector<uint32_t>& indices, const std::vector<glm::vec2>& uvs,
                   const GltfEdit& edit) {
    tinygltf::Model m = start();
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.attributes["POSITION"] =
        addAccessor(m, positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
    // Without texture coordinates the attribute is left out altogether, not written as an empty
    // list.
    if (!uvs.empty())
        p.attributes["TEXCOORD_0"] =
            addAccessor(m, uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2);
    p.indices = addAccessor(m, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR);
    tinygltf::Mesh mesh;
    mesh.name = "Mesh";
    mesh.primitives.push_back(p);
    m.meshes.push_back(mesh);
    tinygltf::Node n;
    n.mesh = 0;
    addNode(m, n, -1);
    finish(m, path, edit);
}

void writeFigureGltf(const std::string& path, const std::vector<FigurePiece>& pieces,
                     const std::map<std::string, std::string>& wearing, const GltfEdit& edit) {
    tinygltf::Model m = start();
    std::map<std::string, int> bones;
    // Returns the node for a bone path, making missing parents first. "Hips/Chest" first makes
    // Hips as a root, then Chest below it; a later "Hips/ThighL" finds Hips in the map and adds
    // only ThighL. The lambda takes itself as an argument because it cannot name itself.
    auto bone = [&](const std::string& bonePath, auto& self) -> int {
        if (bonePath.empty()) return -1;
        if (auto it = bones.find(bonePath); it != bones.end()) return it->second;
        const size_t slash = bonePath.rfind('/');
        const int parent = slash == std::string::npos ? -1 : self(bonePath.substr(0, slash), self);
        tinygltf::Node n;
        n.name = slash == std::string::npos ? bonePath : bonePath.substr(slash + 1);
        return bones[bonePath] = addNode(m, n, parent);
    };
    // Three corners of one triangle, shared by all pieces through one accessor. Which shape a
    // piece has is carried by its mesh's name.
    const std::vector<glm::vec3> cube = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const int position = addAccessor(m, cube, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
    for (const FigurePiece& piece : pieces) {
        // Each piece gets its own material and mesh, so both have the same index as the piece: the
        // first piece uses materials[0] and meshes[0].
        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorFactor = {
            piece.color.r / 255.0, piece.color.g / 255.0, piece.color.b / 255.0,
            piece.color.a / 255.0};
        m.materials.push_back(material);
        tinygltf::Primitive p;
        p.attributes["POSITION"] = position;
        p.material = static_cast<int>(m.materials.size()) - 1;
        tinygltf::Mesh mesh;
        mesh.name = piece.mesh;
        mesh.primitives.push_back(p);
        m.meshes.push_back(mesh);
        tinygltf::Node n;
        n.name = piece.slot;
        n.mesh = static_cast<int>(m.meshes.size()) - 1;
        n.scale = {piece.size.x, piece.size.y, piece.size.z};
        n.translation = {piece.offset.x, piece.offset.y, piece.offset.z};
        tinygltf::Value::Object extras{{"slot", tinygltf::Value(piece.slot)}};
        // A plain piece has no variant entry at all.
        if (!piece.variant.empty()) extras["variant"] = tinygltf::Value(piece.variant);
        n.extras = tinygltf::Value(extras);
        // The bone is looked up before addNode runs, so new bones get lower indices than their
        // piece: a single piece on Hips gives Hips node 0 and the piece node 1.
        addNode(m, n, bone(piece.bone, bone));
    }
    // With no choices the scene gets no extras.
    if (!wearing.empty()) {
        tinygltf::Value::Object w;
        for (const auto& [slot, variant] : wearing) w[slot] = tinygltf::Value(variant);
        m.scenes[0].extras =
            tinygltf::Value(tinygltf::Value::Object{{"wearing", tinygltf::Value(w)}});
    }
    finish(m, path, edit);
}

}  // namespace test
