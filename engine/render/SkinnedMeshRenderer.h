#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A mesh of shape pieces riding on bones: the pieces of a figure file, each drawn at its bone.
// The mesh is an immutable variant shared by every renderer that shows it, so switching one is
// the assignment of a pointer and copies nothing.
using SkinnedMesh = std::shared_ptr<const FigureData>;

// The shared variants of a data folder, each read once (figure files under meshes/figures).
class SkinnedMeshLibrary {
  public:
    // Throws DataError naming the file and the field.
    static SkinnedMesh get(const std::string& dataDir, const std::string& name);
    // How many variants have been read so far, in every folder.
    static size_t loadedCount();

  private:
    static std::map<std::pair<std::string, std::string>, SkinnedMesh>& cache();
};

class SkinnedMeshRenderer : public Component {
  public:
    // The figure file shown until code assigns another; empty for none.
    std::string mesh;
    Material material;
    // The pieces of this slot take the material's colour; the others keep their own.
    std::string tintSlot = "skin";
    // Where the pieces' bone paths start; unset, this object.
    Handle<Object> rootBone;

    static void describe(TypeBuilder<SkinnedMeshRenderer>& t) {
        t.field("mesh", &SkinnedMeshRenderer::mesh)
            .field("material", &SkinnedMeshRenderer::material)
            .field("tintSlot", &SkinnedMeshRenderer::tintSlot)
            .field("rootBone", &SkinnedMeshRenderer::rootBone);
    }

    void awake() override;

    const SkinnedMesh& sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(const SkinnedMesh& m) { sharedMesh_ = m; }
    Object& boneRoot() const { return rootBone ? *rootBone : object(); }
    // The colour a piece is drawn with.
    Color32 pieceColor(const FigurePart& part) const;

  private:
    SkinnedMesh sharedMesh_;
};

}  // namespace engine
