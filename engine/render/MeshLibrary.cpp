/*
 * Finds meshes by name, trying the shapes made by code before the glTF files of the data folder.
 * find loads a mesh on first use and keeps either the mesh or the fact that there is none, so each
 * name is resolved once per library. The static functions keep nothing and go to the disk each
 * time, which lets the data checks run without a library.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

#include "engine/asset/GltfFile.h"
#include "engine/render/Shapes.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string meshFile(const std::string& dataDir, const std::string& name) {
    return gltfPath(dataDir + "/meshes/" + name);
}

}  // namespace

MeshLibrary::MeshLibrary(std::string dataDir) : dataDir_(std::move(dataDir)) {}

const MeshData* MeshLibrary::find(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    if (missing_.count(name)) return nullptr;
    auto mesh = std::make_unique<MeshData>();
    // A shape hides a mesh file of the same name, since the disk is only tried when no shape
    // matches.
    if (!shapes::byName(name, *mesh)) {
        if (!fs::is_regular_file(meshFile(dataDir_, name))) {
            std::cerr << "mesh \"" << name << "\": no such shape or file "
                      << meshFile(dataDir_, name) << "\n";
            // Remembered for the library's lifetime: a file added or repaired later is not picked
            // up by this instance.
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
    // The cache owns the mesh and never drops an entry, so the pointer stays valid as long as the
    // library does.
    return cache_.emplace(name, std::move(mesh)).first->second.get();
}

// Does not open the file, so a name can exist here and still give nullptr from find when the file
// is damaged.
bool MeshLibrary::exists(const std::string& dataDir, const std::string& name) {
    const auto& s = shapes::names();
    return std::find(s.begin(), s.end(), name) != s.end() ||
           fs::is_regular_file(meshFile(dataDir, name));
}

std::vector<std::string> MeshLibrary::fileNames(const std::string& dataDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing meshes folder gives an empty list instead of throwing.
    // Subfolders are not entered.
    for (auto& e : fs::directory_iterator(dataDir + "/meshes", ec))
        if (e.is_regular_file() && isGltfFile(e.path().string()))
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    // Board.glb and Board.gltf share the stem Board and are listed once; unique only drops
    // neighbours, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

MeshData MeshLibrary::load(const std::string& dataDir, const std::string& name) {
    const GltfTriangles file = readGltfTriangles(meshFile(dataDir, name));
    MeshData own;
    for (size_t i = 0; i < file.positions.size(); ++i)
        own.addVertex(file.positions[i], glm::vec3(0.0f),
                      file.uvs.empty() ? glm::vec2(0.0f) : file.uvs[i],
                      file.colors.empty() ? glm::vec4(1.0f) : file.colors[i]);
    // The bound leaves out an incomplete last triangle: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < file.indices.size(); i += 3)
        own.addTriangle(file.indices[i], file.indices[i + 1], file.indices[i + 2]);
    // Must follow the triangles, as the vertices were added with zero normals and the faces supply
    // the real ones.
    own.computeNormals();
    MeshData m;
    m.append(own, glm::mat4(1.0f));
    return m;
}

std::vector<DataProblem> MeshLibrary::validate(const std::string& dataDir) {
    std::vector<DataProblem> out;
    for (auto& name : fileNames(dataDir)) {
        try {
            load(dataDir, name);
        } catch (const DataError& e) {
            out.insert(out.end(), e.problems().begin(), e.problems().end());
        }
    }
    return out;
}

}  // namespace engine
