#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class MeshRenderer;

// One visible piece of a figure, riding on a bone.
struct FigurePart {
    // Path of the bone from the figure's object; empty for the object itself.
    std::string bone;
    // The look slot the part belongs to ("skin", "hair", "hat", "outfit", ...).
    std::string slot = "skin";
    // Empty: always shown. Otherwise shown only while its slot wears this variant.
    std::string variant;
    std::string mesh = "box";
    glm::vec3 size{0.1f};
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Color32 color;

    static void describe(TypeBuilder<FigurePart>& t) {
        t.field("bone", &FigurePart::bone)
            .field("slot", &FigurePart::slot)
            .field("variant", &FigurePart::variant)
            .field("mesh", &FigurePart::mesh)
            .field("size", &FigurePart::size, 0, 1000)
            .field("offset", &FigurePart::offset, -1000, 1000)
            .field("rotation", &FigurePart::rotation, -3600, 3600)
            .field("color", &FigurePart::color);
    }
};

// A figure file, data/meshes/figures/<name>.glb (FigureFile): its parts, and the variant each
// slot wears until the look chooses another.
struct FigureData {
    std::vector<FigurePart> parts;
    std::map<std::string, std::string> wearing;
};

// Dresses a skeleton: when it starts, puts a MeshRenderer for every part on a child object of
// the part's bone, so the pieces follow the bones as the animator and the pose rigs move them.
// The parts come from the figure file named by `figure`, then from `parts`. A bone that is not
// found is reported and its part is left out. The look sets a slot's colour, its variant, or
// hides it, before or after the start.
class BoneFigure : public Component {
  public:
    std::string figure;
    std::vector<FigurePart> parts;

    static void describe(TypeBuilder<BoneFigure>& t) {
        t.field("figure", &BoneFigure::figure).field("parts", &BoneFigure::parts);
    }

    void start() override;

    void setSlotColor(const std::string& slot, Color32 color);
    void setSlotVariant(const std::string& slot, const std::string& variant);
    void setSlotVisible(const std::string& slot, bool visible);
    // The variant a slot wears: the one chosen, else the figure file's, else none (then only the
    // slot's parts without a variant show).
    std::string slotVariant(const std::string& slot) const;

    // The parts built at the start, in order, with the renderer drawing each.
    struct Built {
        FigurePart part;
        Handle<Object> object;
        Handle<MeshRenderer> renderer;
    };
    const std::vector<Built>& built() const { return built_; }
    bool isBuilt() const { return isBuilt_; }

    // Throws DataError naming the file and the bad field.
    static FigureData loadFigure(const std::string& dataDir, const std::string& name);
    static std::string figureFile(const std::string& dataDir, const std::string& name);

  private:
    struct SlotLook {
        bool hasColor = false;
        Color32 color;
        std::string variant;
        bool visible = true;
    };
    void build();
    void apply();

    std::map<std::string, SlotLook> slots_;
    std::map<std::string, std::string> wearing_;
    std::vector<Built> built_;
    bool isBuilt_ = false;
};

}  // namespace engine
