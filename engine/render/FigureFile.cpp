/*
 * Turns a glTF model into a FigureData: one part for each node that has a mesh, plus the variant
 * worn in each slot. readFigureFile loads the model, builds a child-to-parent table, then walks
 * the node array, asking bonePath for the names above each piece and Reader for its fields. The
 * table must be complete before the first bone path is asked for. The first problem met throws a
 * DataError, so a caller gets a whole figure or none.
 */
#include "engine/render/FigureFile.h"

#include <tiny_gltf.h>

#include <cmath>

#include "engine/asset/GltfFile.h"

namespace engine {

namespace {

// Holds references only, so the path string and the model must outlive it; readFigureFile keeps
// both alive for its whole call.
struct Reader {
    const std::string& file;
    const tinygltf::Model& m;

    [[noreturn]] void fail(const std::string& path, const std::string& field,
                           const std::string& reason) const {
        throw DataError({DataProblem{file, path, field, reason}});
    }

    std::string text(const tinygltf::Value& extras, const char* key, const std::string& path,
                     bool required) const {
        // An absent optional key gives an empty string, but a key that is present with another
        // type fails even when it is optional.
        if (!extras.Has(key)) {
            if (required) fail(path, std::string("extras.") + key, "missing");
            return "";
        }
        const tinygltf::Value& v = extras.Get(key);
        if (!v.IsString()) fail(path, std::string("extras.") + key, "expected a string");
        return v.Get<std::string>();
    }

    // n numbers, each finite and, for a scale, above 0.
    std::vector<float> numbers(const std::vector<double>& v, size_t n, const std::string& path,
                               const char* field, bool positive) const {
        std::vector<float> out;
        for (double d : v) {
            // Checked after narrowing, because the float is what gets stored: a scale of 1e-60 is
            // above 0 as a double but becomes 0 as a float and is refused.
            const float f = static_cast<float>(d);
            if (!std::isfinite(f) || (positive && f <= 0.0f))
                fail(
                    path, field,
                    std::string(positive ? "expected numbers above 0" : "expected finite numbers") +
                        ", got " + std::to_string(d));
            out.push_back(f);
        }
        // An empty list passes and means the node left the property out, so callers test for empty
        // before indexing.
        if (!out.empty() && out.size() != n)
            fail(path, field, "expected " + std::to_string(n) + " numbers");
        return out;
    }

    Color32 color(const tinygltf::Mesh& mesh, const std::string& path) const {
        // Without a material a piece would draw white, a colour nobody chose.
        if (mesh.primitives.empty() || mesh.primitives[0].material < 0)
            fail(path, "material", "expected the piece's colour, a material with a base colour");
        // The first primitive's material colours the whole piece; the materials of later
        // primitives are not looked at.
        const auto index = static_cast<size_t>(mesh.primitives[0].material);
        if (index >= m.materials.size()) fail(path, "material", "no such material");
        const std::vector<double>& c = m.materials[index].pbrMetallicRoughness.baseColorFactor;
        if (c.size() != 4) fail(path, "material", "expected a base colour of 4 numbers");
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i) {
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(c[i] >= 0.0 && c[i] <= 1.0))
                fail(path, "material.baseColorFactor",
                     "expected 0 to 1, got " + std::to_string(c[i]));
            // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128. The range check above
            // keeps the result within a byte.
            bytes[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0));
        }
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    FigurePart part(const tinygltf::Node& n, const std::string& bone,
                    const std::string& path) const {
        // The caller passes only nodes whose mesh index is 0 or more, so the cast never wraps a
        // -1.
        if (static_cast<size_t>(n.mesh) >= m.meshes.size()) fail(path, "mesh", "no such mesh");
        if (!n.matrix.empty())
            fail(path, "matrix", "a piece is placed by translation, rotation and scale");
        if (!n.children.empty()) fail(path, "children", "a piece has no nodes below it");
        const tinygltf::Mesh& mesh = m.meshes[static_cast<size_t>(n.mesh)];
        FigurePart p;
        p.bone = bone;
        p.slot = text(n.extras, "slot", path, true);
        p.variant = text(n.extras, "variant", path, false);
        p.mesh = mesh.name;
        if (p.mesh.empty()) fail(path, "mesh", "the mesh needs the name of the shape it is");
        const auto size = numbers(n.scale, 3, path, "scale", true);
        // A node without a scale has size 1 on each axis; without a translation or rotation, the
        // part keeps the values FigurePart starts with.
        p.size = size.empty() ? glm::vec3(1.0f) : glm::vec3(size[0], size[1], size[2]);
        const auto offset = numbers(n.translation, 3, path, "translation", false);
        if (!offset.empty()) p.offset = glm::vec3(offset[0], offset[1], offset[2]);
        const auto r = numbers(n.rotation, 4, path, "rotation", false);
        // glTF stores a rotation as x, y, z, w, while this constructor takes w first.
        if (!r.empty()) p.rotation = glm::quat(r[3], r[0], r[1], r[2]);
        p.color = color(mesh, path);
        return p;
    }
};

}  // namespace

FigureData readFigureFile(const std::string& path) {
    const tinygltf::Model m = readGltf(path);
    const Reader r{path, m};
    // Each node's bone path: the names of the bone nodes above it, from the scene root.
    std::vector<int> parent(m.nodes.size(), -1);
    for (size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children) {
            // The table has room for one parent a node, so a second one would silently replace the
            // first and change the bone path.
            if (c < 0 || static_cast<size_t>(c) >= m.nodes.size() ||
                parent[static_cast<size_t>(c)] >= 0)
                r.fail("nodes[" + std::to_string(i) + "]", "children",
                       "no such node, or a node with two parents");
            parent[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    auto bonePath = [&](size_t i) {
        std::string out;
        for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) {
            if (m.nodes[static_cast<size_t>(p)].mesh >= 0)
                r.fail("nodes[" + std::to_string(p) + "]", "children",
                       "a piece has no nodes below it");
            // The climb starts at the nearest bone, so each name goes in front: for a piece under
            // Arm under Body, out is "Arm", then "Body/Arm". A piece with no parent gets an empty
            // path.
            out = out.empty() ? m.nodes[static_cast<size_t>(p)].name
                              : m.nodes[static_cast<size_t>(p)].name + "/" + out;
            if (out.size() > 4096)
                r.fail("nodes[" + std::to_string(i) + "]", "", "a loop of nodes");
        }
        return out;
    };
    FigureData out;
    // Goes by the node array rather than down the tree, which fixes the order of the parts and
    // also takes in pieces that no scene refers to.
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].mesh >= 0)
            out.parts.push_back(
                r.part(m.nodes[i], bonePath(i),
                       "nodes[" + std::to_string(i) + "] (" + m.nodes[i].name + ")"));
    if (!m.scenes.empty() && m.scenes[0].extras.Has("wearing")) {
        const tinygltf::Value& w = m.scenes[0].extras.Get("wearing");
        if (!w.IsObject())
            r.fail("scenes[0]", "extras.wearing", "expected {\"slot\": \"variant\"}");
        // Only the value's type is checked here; validateRenderAssets checks that some part has
        // the slot and variant named.
        for (const std::string& slot : w.Keys()) {
            if (!w.Get(slot).IsString())
                r.fail("scenes[0]", "extras.wearing." + slot, "expected a variant name");
            out.wearing[slot] = w.Get(slot).Get<std::string>();
        }
    }
    return out;
}

}  // namespace engine
