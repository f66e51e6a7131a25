/*
 * Builds a figure by hanging a mesh object on a bone for each part, then decides which of them
 * show and in what colour. start() runs build() once; it gathers the parts, creates their objects
 * and ends in apply(). The setters only record a slot's look in slots_ and call apply(), which
 * works the whole state out again from slots_, wearing_ and built_. Before the build there are no
 * built parts to change, so an early setter just stores the look for build() to use.
 */
#include "engine/render/BoneFigure.h"

#include <iostream>

#include "engine/asset/GltfFile.h"
#include "engine/core/Object.h"
#include "engine/render/FigureFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderData.h"

namespace engine {

DIVER_COMPONENT(BoneFigure);

std::string BoneFigure::figureFile(const std::string& dataDir, const std::string& name) {
    return gltfPath(dataDir + "/meshes/figures/" + name);
}

FigureData BoneFigure::loadFigure(const std::string& dataDir, const std::string& name) {
    return readFigureFile(figureFile(dataDir, name));
}

void BoneFigure::start() {
    if (!isBuilt_) build();
}

void BoneFigure::build() {
    // Set before the work, so a figure file that fails to load is reported once and not tried
    // again; the parts listed on the component are still built.
    isBuilt_ = true;
    std::vector<FigurePart> all;
    if (!figure.empty()) {
        try {
            FigureData data = loadFigure(renderDataDir(), figure);
            all = std::move(data.parts);
            wearing_ = std::move(data.wearing);
        } catch (const DataError& e) {
            std::cerr << "BoneFigure on " << object().path() << ": " << e.what() << "\n";
        }
    }
    // Added after the file's parts, which fixes the order of built_.
    all.insert(all.end(), parts.begin(), parts.end());
    for (const FigurePart& part : all) {
        Object* bone = part.bone.empty() ? &object() : object().find(part.bone);
        if (!bone) {
            std::cerr << "BoneFigure on " << object().path() << ": no bone \"" << part.bone
                      << "\"; its " << part.slot << " part is left out\n";
            continue;
        }
        Object& o = bone->createChild("FigurePart_" + part.slot);
        o.transform().setLocalPosition(part.offset);
        o.transform().setLocalRotation(part.rotation);
        o.transform().setLocalScale(part.size);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = part.mesh;
        r.material.color = part.color;
        built_.push_back(Built{part, &o, &r});
    }
    apply();
}

std::string BoneFigure::slotVariant(const std::string& slot) const {
    if (auto it = slots_.find(slot); it != slots_.end() && !it->second.variant.empty())
        return it->second.variant;
    // An empty chosen variant counts as no choice, so setting "" brings back the file's variant.
    if (auto it = wearing_.find(slot); it != wearing_.end()) return it->second;
    return "";
}

void BoneFigure::apply() {
    std::map<std::string, std::string> wearing;
    // Works out each slot's variant once, however many parts share the slot.
    for (const Built& b : built_)
        if (!wearing.count(b.part.slot)) wearing[b.part.slot] = slotVariant(b.part.slot);
    for (const Built& b : built_) {
        Object* o = b.object.get();
        MeshRenderer* r = b.renderer.get();
        if (!o || !r) continue;
        const auto it = slots_.find(b.part.slot);
        const SlotLook look = it != slots_.end() ? it->second : SlotLook{};
        // With "cap" worn in a slot, its "cap" parts and those without a variant show and its
        // "crown" parts do not; hiding the slot overrides both.
        const bool shown =
            look.visible && (b.part.variant.empty() || b.part.variant == wearing[b.part.slot]);
        if (o->activeSelf() != shown) o->setActive(shown);
        r->material.color = look.hasColor ? look.color : b.part.color;
    }
}

void BoneFigure::setSlotColor(const std::string& slot, Color32 color) {
    slots_[slot].hasColor = true;
    slots_[slot].color = color;
    apply();
}

void BoneFigure::setSlotVariant(const std::string& slot, const std::string& variant) {
    slots_[slot].variant = variant;
    apply();
}

void BoneFigure::setSlotVisible(const std::string& slot, bool visible) {
    slots_[slot].visible = visible;
    apply();
}

}  // namespace engine
