/*
 * Checks that the asset names used by figures and object trees lead to something, gathering
 * problems in a list instead of stopping at the first. validateRenderAssets starts from the files
 * on disk, checkRenderNames from a tree of objects; both end in checkParts, so figure parts obey
 * the same rules either way. The checks append to the caller's list and leave what is already in
 * it.
 */
#include "engine/render/RenderChecks.h"

#include <algorithm>
#include <filesystem>

#include "engine/asset/GltfFile.h"
#include "engine/core/Object.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TrailMaterial.h"
#include "engine/render/Water.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

void checkParts(const std::vector<FigurePart>& parts, const std::string& dataDir,
                const std::string& file, const std::string& path, const std::string& field,
                const Object* skeleton, std::vector<DataProblem>& out) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const FigurePart& p = parts[i];
        // The index goes into the field name, so a problem with the third entry of "parts" is
        // reported at "parts[2].mesh" or "parts[2].bone".
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (!MeshLibrary::exists(dataDir, p.mesh))
            out.push_back(
                {file, path, at + ".mesh", "no shape or mesh file named \"" + p.mesh + "\""});
        // Bones are looked up from the figure's own object. The check is skipped when there is no
        // skeleton, as for a figure file checked alone, and for a part that names no bone.
        if (skeleton && !p.bone.empty() && !skeleton->find(p.bone))
            out.push_back(
                {file, path, at + ".bone", "no bone \"" + p.bone + "\" under the figure's object"});
    }
}

void checkMaterial(const Material& m, const std::string& dataDir, const std::string& file,
                   const std::string& path, const std::string& field,
                   std::vector<DataProblem>& out) {
    // An empty texture name means no texture, so it is not a problem.
    if (!m.texture.empty() && !SpriteLibrary::exists(dataDir, m.texture))
        out.push_back({file, path, field + ".texture", "no sprite named \"" + m.texture + "\""});
}

void checkObject(const Object& o, const std::string& dataDir, const std::string& file,
                 std::vector<DataProblem>& out) {
    const std::string path = o.path();
    for (auto& comp : o.components()) {
        const Component* c = comp.get();
        // The casts are tried in order and the first match wins, so a component type derived from
        // one already listed would be checked as its base. Types not listed here are passed over.
        if (auto* r = dynamic_cast<const MeshRenderer*>(c)) {
            // Unlike a sprite or texture, a mesh name has no exemption for being empty.
            if (!MeshLibrary::exists(dataDir, r->mesh))
                out.push_back({file, path, "MeshRenderer.mesh",
                               "no shape or mesh file named \"" + r->mesh + "\""});
            checkMaterial(r->material, dataDir, file, path, "MeshRenderer.material", out);
        } else if (auto* i = dynamic_cast<const Image*>(c)) {
            // A named sprite must exist. An empty one is reported only if the image would show:
            // setting plain accepts it, and so does a colour with alpha 0.
            if (!i->sprite.empty() && !SpriteLibrary::exists(dataDir, i->sprite))
                out.push_back(
                    {file, path, "Image.sprite", "no sprite named \"" + i->sprite + "\""});
            else if (i->sprite.empty() && !i->plain && i->color.a > 0)
                out.push_back({file, path, "Image.sprite",
                               "no sprite, so it draws a plain square: name a sprite, or set "
                               "\"plain\": true where a plain rectangle is meant"});
        } else if (auto* p = dynamic_cast<const ParticleRenderer*>(c)) {
            if (!p->sprite.empty() && !SpriteLibrary::exists(dataDir, p->sprite))
                out.push_back({file, path, "ParticleRenderer.sprite",
                               "no sprite named \"" + p->sprite + "\""});
            checkMaterial(p->material, dataDir, file, path, "ParticleRenderer.material", out);
        } else if (auto* w = dynamic_cast<const Water*>(c)) {
            checkMaterial(w->material, dataDir, file, path, "Water.material", out);
        } else if (auto* t = dynamic_cast<const TrailMaterial*>(c)) {
            checkMaterial(t->material, dataDir, file, path, "TrailMaterial.material", out);
        } else if (auto* f = dynamic_cast<const BoneFigure*>(c)) {
            // A BoneFigure can take parts from a figure file and also hold its own; both lists are
            // checked against this object's bones.
            if (!f->figure.empty()) {
                try {
                    checkParts(BoneFigure::loadFigure(dataDir, f->figure).parts, dataDir, file,
                               path, "BoneFigure.figure \"" + f->figure + "\" parts", &o, out);
                } catch (const DataError& e) {
                    // The file's problems are folded into one entry against the object that uses
                    // it, and the catch lets the rest of the tree still be checked.
                    out.push_back({file, path, "BoneFigure.figure", e.what()});
                }
            }
            checkParts(f->parts, dataDir, file, path, "BoneFigure.parts", &o, out);
        }
    }
    // Depth first, so an object's own problems come before those of its children.
    for (auto& ch : o.children()) checkObject(*ch, dataDir, file, out);
}

}  // namespace

std::vector<DataProblem> validateRenderAssets(const std::string& dataDir) {
    std::vector<DataProblem> out = MeshLibrary::validate(dataDir);
    std::error_code ec;
    std::vector<std::filesystem::path> figures;
    // A missing figures folder leaves the list empty through the error code and is not a problem.
    for (auto& e : std::filesystem::directory_iterator(dataDir + "/meshes/figures", ec))
        if (e.is_regular_file() && isGltfFile(e.path().string())) figures.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(figures.begin(), figures.end());
    for (auto& f : figures) {
        try {
            const FigureData data = BoneFigure::loadFigure(dataDir, f.stem().string());
            // No object is at hand here, hence the null skeleton: only the parts' meshes are
            // checked, and their bones wait for checkRenderNames.
            checkParts(data.parts, dataDir, f.string(), "", "parts", nullptr, out);
            for (auto& worn : data.wearing) {
                const std::string &slot = worn.first, &variant = worn.second;
                // Slot and variant must match on the same part. With parts hat/red and coat/blue,
                // wearing blue in the slot hat is reported although both words occur.
                if (std::none_of(data.parts.begin(), data.parts.end(), [&](const FigurePart& p) {
                        return p.slot == slot && p.variant == variant;
                    }))
                    out.push_back(
                        {f.string(), "", "wearing." + slot,
                         "no part of slot \"" + slot + "\" has the variant \"" + variant + "\""});
            }
        } catch (const DataError& e) {
            // Keeps each problem as its own entry with its own field, and goes on to the next
            // figure.
            out.insert(out.end(), e.problems().begin(), e.problems().end());
        }
    }
    return out;
}

void checkRenderNames(const Object& root, const std::string& dataDir, const std::string& file,
                      std::vector<DataProblem>& out) {
    checkObject(root, dataDir, file, out);
}

}  // namespace engine
