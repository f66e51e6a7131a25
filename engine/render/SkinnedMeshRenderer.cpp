/*
 * Hands out one shared figure mesh for each folder and name, and reads its file when the pieces
 * are first needed. Copies of a SkinnedMesh point to the same Slot, so a read through one serves
 * them all. The library checks only that the file exists; `get` and `require` do the reading.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/RenderData.h"

namespace engine {

DIVER_COMPONENT(SkinnedMeshRenderer);

struct SkinnedMesh::Slot {
    std::string dataDir, name;
    std::optional<FigureData> data;
    bool reported = false;
};

const std::string& SkinnedMesh::name() const {
    static const std::string none;
    return slot_ ? slot_->name : none;
}

const FigureData& SkinnedMesh::require() const {
    // If loading throws, `data` stays empty and the next call tries again.
    if (!slot_->data) slot_->data = BoneFigure::loadFigure(slot_->dataDir, slot_->name);
    return *slot_->data;
}

const FigureData* SkinnedMesh::get() const {
    if (!slot_) return nullptr;
    if (slot_->data) return &*slot_->data;
    try {
        return &require();
    } catch (const DataError& e) {
        if (!slot_->reported) std::cerr << "skinned mesh: " << e.what() << "\n";
        slot_->reported = true;
        // Callers get an empty figure instead of nullptr, which keeps `*` and `->` usable on any
        // mesh that has a slot.
        static const FigureData nothing;
        return &nothing;
    }
}

bool SkinnedMesh::isRead() const {
    return slot_ && slot_->data;
}

std::map<std::pair<std::string, std::string>, SkinnedMesh>& SkinnedMeshLibrary::cache() {
    static std::map<std::pair<std::string, std::string>, SkinnedMesh> all;
    return all;
}

SkinnedMesh SkinnedMeshLibrary::get(const std::string& dataDir, const std::string& name) {
    // A new key starts as an empty mesh. It stays empty if the check below throws, so a later call
    // looks for the file again.
    auto& mesh = cache()[{dataDir, name}];
    if (!mesh) {
        const std::string file = BoneFigure::figureFile(dataDir, name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw DataError({DataProblem{file, "", "", "cannot open the file"}});
        mesh.slot_ = std::make_shared<SkinnedMesh::Slot>(SkinnedMesh::Slot{dataDir, name});
    }
    return mesh;
}

size_t SkinnedMeshLibrary::loadedCount() {
    size_t n = 0;
    for (auto& [key, mesh] : cache()) n += mesh.isRead() ? 1 : 0;
    return n;
}

void SkinnedMeshRenderer::awake() {
    // A mesh assigned by code before this runs wins over the name in the data.
    if (sharedMesh_ || mesh.empty()) return;
    try {
        sharedMesh_ = SkinnedMeshLibrary::get(renderDataDir(), mesh);
    } catch (const DataError& e) {
        std::cerr << "SkinnedMeshRenderer on " << object().path() << ": " << e.what() << "\n";
    }
}

Color32 SkinnedMeshRenderer::pieceColor(const FigurePart& part) const {
    if (part.slot != tintSlot) return part.color;
    // Multiplies as fractions of 255, with rounding: 255 leaves the other value unchanged, and 128
    // by 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color32 m = material.color;
    return {mul(m.r, part.color.r), mul(m.g, part.color.g), mul(m.b, part.color.b),
            mul(m.a, part.color.a)};
}

}  // namespace engine
