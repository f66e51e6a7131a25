#include "engine/render/SkinnedMeshRenderer.h"

#include <iostream>

#include "engine/core/Object.h"
#include "engine/render/RenderData.h"

namespace engine {

DIVER_COMPONENT(SkinnedMeshRenderer);

std::map<std::pair<std::string, std::string>, SkinnedMesh>& SkinnedMeshLibrary::cache() {
    static std::map<std::pair<std::string, std::string>, SkinnedMesh> all;
    return all;
}

SkinnedMesh SkinnedMeshLibrary::get(const std::string& dataDir, const std::string& name) {
    auto& slot = cache()[{dataDir, name}];
    if (!slot) slot = std::make_shared<const FigureData>(BoneFigure::loadFigure(dataDir, name));
    return slot;
}

size_t SkinnedMeshLibrary::loadedCount() {
    size_t n = 0;
    for (auto& [key, mesh] : cache()) n += mesh ? 1 : 0;
    return n;
}

void SkinnedMeshRenderer::awake() {
    if (sharedMesh_ || mesh.empty()) return;
    try {
        sharedMesh_ = SkinnedMeshLibrary::get(renderDataDir(), mesh);
    } catch (const DataError& e) {
        std::cerr << "SkinnedMeshRenderer on " << object().path() << ": " << e.what() << "\n";
    }
}

Color32 SkinnedMeshRenderer::pieceColor(const FigurePart& part) const {
    if (part.slot != tintSlot) return part.color;
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color32 m = material.color;
    return {mul(m.r, part.color.r), mul(m.g, part.color.g), mul(m.b, part.color.b),
            mul(m.a, part.color.a)};
}

}  // namespace engine
