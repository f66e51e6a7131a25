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
// the assignment of a pointer and copies nothing. Its file is read when the pieces are first
// asked for, so a run that never draws a look never reads it.
class SkinnedMesh {
  public:
    SkinnedMesh() = default;

    explicit operator bool() const { return slot_ != nullptr; }
    bool operator==(const SkinnedMesh& other) const { return slot_ == other.slot_; }
    // The figure file's name; empty for no mesh.
    const std::string& name() const;

    // The pieces, read now when not yet. A file that does not read is reported once on stderr
    // and shows no pieces. nullptr for no mesh.
    const FigureData* get() const;
    const FigureData& operator*() const { return *get(); }
    const FigureData* operator->() const { return get(); }
    // The pieces, read now when not yet; throws DataError naming the file and the field.
    const FigureData& require() const;
    bool isRead() const;

  private:
    friend class SkinnedMeshLibrary;
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

// The shared variants of a data folder, one per figure file under meshes/figures.
class SkinnedMeshLibrary {
  public:
    // The variant, not read yet. Throws DataError naming the file when there is no such file.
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
            .optionalField("rootBone", &SkinnedMeshRenderer::rootBone);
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
