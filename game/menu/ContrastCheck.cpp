// `diver validate` checks that every fixed text stands out from what is drawn behind it: a
// contrast of at least 3:1 between the text's colour, blended by its opacity, and the images
// below its centre, laid out on the default window. A text over the 3D view is not judged. A
// colour the code gives a list's texts from a component's field is judged on each of them too.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/FixedTexts.h"

namespace game {

namespace {

using Problems = std::vector<engine::DataProblem>;
constexpr float minimumContrast = 3.0f;

// A colour field that the code puts on a text of every entry of a list below the component.
struct AppliedColour {
    const char* type;
    const char* field;
    const char* list;
    const char* text;
};

const AppliedColour kAppliedColours[] = {
    {"TricksLoader", "priceColor", "ScrollRect/Content", "Text (1)"},
};

// The colours the code gives texts, each with the field that names it.
using TextColours =
    std::map<const engine::Object*, std::vector<std::pair<engine::Color32, std::string>>>;

TextColours appliedColours(const engine::Object& root) {
    TextColours out;
    engine::DataChecks::forEachComponent(root, [&](const engine::Object& o,
                                                   const engine::Component& c,
                                                   const engine::TypeInfo& info) {
        for (const AppliedColour& kind : kAppliedColours) {
            const engine::FieldInfo* f = info.name == kind.type ? info.field(kind.field) : nullptr;
            const engine::Object* list = f ? o.find(kind.list) : nullptr;
            const engine::Json j = f ? f->write(&c) : engine::Json();
            if (!list || !j.is_array() || j.size() != 4) continue;
            const engine::Color32 colour{j[0].get<uint8_t>(), j[1].get<uint8_t>(),
                                         j[2].get<uint8_t>(), j[3].get<uint8_t>()};
            for (const auto& entry : list->children())
                if (const engine::Object* text = entry->find(kind.text))
                    out[text].push_back({colour, info.name + "." + kind.field});
        }
    });
    return out;
}

struct Drawn {
    const engine::Object* object;
    const engine::Image* image;
    engine::Placement placement;
};

// The relative luminance of an sRGB colour.
float luminance(glm::vec3 c) {
    const auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

glm::vec4 toVec(engine::Color32 c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

// The image's colour at a canvas point: its tint times its sprite there. Along an axis with
// unstretched margins the sprite is read at its middle, which is what stretches under a text.
glm::vec4 colourAt(engine::SpriteLibrary& sprites, const Drawn& d, glm::vec2 point) {
    glm::vec4 c = toVec(d.image->color);
    const engine::Sprite* sprite =
        d.image->sprite.empty() ? nullptr : sprites.find(d.image->sprite);
    if (!sprite || sprite->bitmap.empty()) return c;
    glm::vec2 local, f(0.5f);
    const engine::Rect& r = d.placement.rect;
    if (d.placement.toLocal(point, local) && r.size.x > 0.0f && r.size.y > 0.0f) {
        const glm::vec2 at = glm::clamp((local - r.min) / r.size, 0.0f, 0.999f);
        const glm::vec4& m = sprite->border;
        if (m.x == 0.0f && m.z == 0.0f) f.x = at.x;
        if (m.y == 0.0f && m.w == 0.0f) f.y = at.y;
    }
    const auto& b = sprite->bitmap;
    const glm::u8vec4 px = b.at(static_cast<int>(f.x * static_cast<float>(b.width)),
                                static_cast<int>(f.y * static_cast<float>(b.height)));
    return c * glm::vec4(px) / 255.0f;
}

// Whether the image shows together with the text: everything from their shared ancestor down
// to the image is active, and the image is enabled and not scaled away.
bool showsWith(const Drawn& d, const std::set<const engine::Object*>& textLine) {
    if (!d.image->enabled() || d.image->color.a == 0) return false;
    for (const engine::Object* o = d.object; o && !textLine.count(o); o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// A shadow is a text drawn below another showing the same string: its child "Text" or a later
// sibling.
bool isShadow(const engine::Object& o, const engine::Text& text) {
    if (const engine::Object* face = o.find("Text"))
        if (face->getComponent<engine::Text>()) return true;
    const engine::Object* parent = o.parent();
    if (!parent) return false;
    for (size_t i = o.siblingIndex() + 1; i < parent->childCount(); ++i)
        if (const auto* t = parent->child(i)->getComponent<engine::Text>())
            if (t->text == text.text) return true;
    return false;
}

void checkContrast(engine::SpriteLibrary& sprites, const engine::Object& root,
                   const std::string& file, Problems& out) {
    std::vector<Drawn> drawn;
    const TextColours applied = appliedColours(root);
    forEachPlaced(root, checkedScreen,
                  [&](const engine::Object& o, const engine::Placement& p, float scale) {
                      if (const auto* image = o.getComponent<engine::Image>()) {
                          drawn.push_back({&o, image, p});
                          return;
                      }
                      const auto* text = o.getComponent<engine::Text>();
                      if (!text || scale <= 0.0f || text->color.a == 0) return;
                      if (text->text.empty() && !translated(o)) return;
                      if (isShadow(o, *text)) return;
                      std::set<const engine::Object*> line;
                      for (const engine::Object* up = &o; up; up = up->parent()) line.insert(up);
                      const glm::vec2 centre = p.toCanvasPoint(p.rect.centre());
                      // What is behind, blended from the top down until it is opaque.
                      glm::vec3 behind(0.0f);
                      float left = 1.0f;
                      for (auto it = drawn.rbegin(); it != drawn.rend() && left > 0.01f; ++it) {
                          if (!it->placement.contains(centre) || !showsWith(*it, line)) continue;
                          const glm::vec4 c = colourAt(sprites, *it, centre);
                          behind += glm::vec3(c) * c.a * left;
                          left *= 1.0f - c.a;
                      }
                      if (left > 0.01f) return;
                      std::vector<std::pair<engine::Color32, std::string>> colours{
                          {text->color, "Text.color"}};
                      if (auto found = applied.find(&o); found != applied.end())
                          colours.insert(colours.end(), found->second.begin(), found->second.end());
                      for (const auto& [colour, field] : colours) {
                          const glm::vec4 fg = toVec(colour);
                          const glm::vec3 shown = glm::vec3(fg) * fg.a + behind * (1.0f - fg.a);
                          const float a = luminance(shown), b = luminance(behind);
                          const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
                          if (ratio >= minimumContrast) continue;
                          char figure[64];
                          const glm::ivec3 bg = glm::ivec3(glm::round(behind * 255.0f));
                          std::snprintf(figure, sizeof figure, "%.2f:1 (on %d, %d, %d)",
                                        static_cast<double>(ratio), bg.r, bg.g, bg.b);
                          out.push_back({file, o.path(), field,
                                         "\"" + text->text + "\" at " + pathEnd(o) +
                                             " stands out from what is behind it by " + figure +
                                             ", below 3:1"});
                      }
                  });
}

const bool contrastCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, Problems& problems) {
        engine::SpriteLibrary sprites(loader.dataDir());
        engine::DataChecks::forEachTree(
            loader,
            [&](const engine::Object& root, const std::string& file, bool, Problems& found) {
                checkContrast(sprites, root, file, found);
            },
            problems);
    });

}  // namespace

}  // namespace game
