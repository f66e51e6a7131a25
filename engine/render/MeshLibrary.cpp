/*
 * Turns a mesh name into triangles, from a coded shape or else from a JSON file, and keeps the
 * result for later requests. Loading builds the parts first, each placed by its own matrix, then
 * adds the free triangle list to the same mesh. Problems in a file surface as DataError: find
 * prints them and returns null, while validate gathers them across files. The static methods take
 * the data directory as an argument and leave the cache alone.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

#include "engine/core/Transform.h"
#include "engine/render/AssetReader.h"
#include "engine/render/Shapes.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string fileOf(const std::string& dataDir, const std::string& name) {
    return dataDir + "/meshes/" + name + ".json";
}

// Builds one part at the origin; load reads the placement and colour from the same object
// afterwards. The allowed keys cover all shapes together, so a "tube" on a box is accepted and has
// no effect.
MeshData readPart(const AssetReader& r, const Json& p, const std::string& at) {
    if (!p.is_object()) r.fail(at, "expected an object");
    r.allow(p,
            {"shape", "size", "radius", "height", "tube", "segments", "sides", "divisions",
             "position", "rotation", "scale", "color"},
            at);
    const std::string shape = r.text(p, "shape", at);
    const int segments = r.count(p, "segments", 24, 3, at);
    const float radius = r.number(p, "radius", 0.5f, at);
    if (shape == "box") return shapes::box(r.vec<3>(p, "size", glm::vec3(1.0f), at));
    // The second count follows the first but stays at 4 or more: 24 segments give 16, while 3
    // would give 2 and are raised to 4.
    if (shape == "sphere") return shapes::sphere(radius, segments, std::max(4, segments * 2 / 3));
    if (shape == "capsule")
        return shapes::capsule(radius, r.number(p, "height", 2.0f, at), segments,
                               std::max(4, segments / 2));
    if (shape == "cylinder")
        return shapes::cylinder(radius, r.number(p, "height", 2.0f, at), segments);
    if (shape == "cone") return shapes::cone(radius, r.number(p, "height", 1.0f, at), segments);
    if (shape == "torus")
        return shapes::torus(radius, r.number(p, "tube", 0.125f, at), std::max(segments, 8),
                             r.count(p, "sides", 12, 3, at));
    if (shape == "plane")
        return shapes::plane(r.vec<2>(p, "size", glm::vec2(1.0f), at),
                             r.count(p, "divisions", 1, 1, at));
    if (shape == "quad") return shapes::quad(r.vec<2>(p, "size", glm::vec2(1.0f), at));
    r.fail(AssetReader::join(at, "shape"), "unknown shape \"" + shape + "\"");
}

// Reads the free triangle list into a mesh of its own before appending it. That way the file's
// indices count from its own first vertex, and computing normals leaves those of the parts
// untouched.
void readTriangles(const AssetReader& r, const Json& j, MeshData& m) {
    const Json& v = j["vertices"];
    if (!v.is_array()) r.fail("vertices", "expected an array of [x, y, z]");
    const Json t = j.contains("triangles") ? j["triangles"] : Json::array();
    if (!t.is_array()) r.fail("triangles", "expected an array of [a, b, c]");
    const Json uv = j.contains("uvs") ? j["uvs"] : Json::array();
    // Texture coordinates may be left out, but a partial list is refused because they are looked
    // up by vertex number below.
    if (!uv.is_array() || (!uv.empty() && uv.size() != v.size()))
        r.fail("uvs", "expected one [u, v] per vertex");
    MeshData own;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        // The zero normal is a placeholder until computeNormals runs, after all the triangles are
        // known.
        own.addVertex(r.vec<3>(v[i], "vertices" + at), glm::vec3(0.0f),
                      uv.empty() ? glm::vec2(0.0f) : r.vec<2>(uv[i], "uvs" + at));
    }
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string at = "triangles[" + std::to_string(i) + "]";
        if (!t[i].is_array() || t[i].size() != 3) r.fail(at, "expected [a, b, c]");
        own.addTriangle(r.index(t[i][0], v.size(), at), r.index(t[i][1], v.size(), at),
                        r.index(t[i][2], v.size(), at));
    }
    own.computeNormals();
    // The identity matrix moves nothing; append is used here for its renumbering of the indices.
    m.append(own, glm::mat4(1.0f));
}

}  // namespace

MeshLibrary::MeshLibrary(std::string dataDir) : dataDir_(std::move(dataDir)) {}

// Looks among the loaded meshes, then the known failures, then the coded shapes, and last on disk,
// so a shape hides a file of the same name. The pointer belongs to the library and stays valid as
// more meshes are loaded, since each mesh has its own allocation and is not removed.
const MeshData* MeshLibrary::find(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    if (missing_.count(name)) return nullptr;
    auto mesh = std::make_unique<MeshData>();
    if (!shapes::byName(name, *mesh)) {
        if (!fs::is_regular_file(fileOf(dataDir_, name))) {
            std::cerr << "mesh \"" << name << "\": no such shape or file " << fileOf(dataDir_, name)
                      << "\n";
            // Remembering the failure keeps the message from repeating, and also means that a file
            // added later is not noticed by this library object.
            missing_.insert(name);
            return nullptr;
        }
        try {
            *mesh = load(dataDir_, name);
        } catch (const DataError& e) {
            std::cerr << e.what() << "\n";
            missing_.insert(name);
            return nullptr;
        }
    }
    return cache_.emplace(name, std::move(mesh)).first->second.get();
}

// Checks the name without parsing anything, so a malformed file counts as existing even though
// find returns null for it.
bool MeshLibrary::exists(const std::string& dataDir, const std::string& name) {
    const auto& s = shapes::names();
    return std::find(s.begin(), s.end(), name) != s.end() ||
           fs::is_regular_file(fileOf(dataDir, name));
}

std::vector<std::string> MeshLibrary::fileNames(const std::string& dataDir) {
    std::vector<std::string> out;
    // With the error code, a meshes directory that doesn't exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dataDir + "/meshes", ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

MeshData MeshLibrary::load(const std::string& dataDir, const std::string& name) {
    AssetReader r(fileOf(dataDir, name));
    const Json j = r.open();
    r.allow(j, {"parts", "vertices", "triangles", "uvs"}, "");
    MeshData m;
    if (j.contains("parts")) {
        if (!j["parts"].is_array()) r.fail("parts", "expected an array");
        for (size_t i = 0; i < j["parts"].size(); ++i) {
            const std::string at = "parts[" + std::to_string(i) + "]";
            const Json& p = j["parts"][i];
            MeshData shape = readPart(r, p, at);
            // The matrix is translation times rotation times scale, so a vertex is scaled first
            // and moved last. Without rotation, scale 2 and position (0, 3, 0) take a vertex at y
            // = 0.5 to 1 and then to 4.
            glm::mat4 tf =
                glm::translate(glm::mat4(1.0f), r.vec<3>(p, "position", glm::vec3(0.0f), at));
            tf *=
                glm::mat4_cast(Transform::fromEuler(r.vec<3>(p, "rotation", glm::vec3(0.0f), at)));
            tf = glm::scale(tf, r.vec<3>(p, "scale", glm::vec3(1.0f), at));
            m.append(shape, tf, r.color(p, "color", glm::vec4(1.0f), at));
        }
    }
    if (j.contains("vertices")) readTriangles(r, j, m);
    // Catches an empty object as well as a file that lists vertices but no triangles.
    if (m.indices.empty()) r.fail("", "the mesh has no triangles");
    return m;
}

std::vector<DataProblem> MeshLibrary::validate(const std::string& dataDir) {
    std::vector<DataProblem> out;
    for (auto& name : fileNames(dataDir)) {
        try {
            // The mesh itself is discarded. A failure ends the reading of this file, and the loop
            // goes on to the next.
            load(dataDir, name);
        } catch (const DataError& e) {
            out.insert(out.end(), e.problems().begin(), e.problems().end());
        }
    }
    return out;
}

}  // namespace engine
