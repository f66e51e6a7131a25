#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/DataError.h"

namespace engine {

// A picture for images, particles and textures, with the margins that stay unstretched when
// it is drawn larger (left, bottom, right, top, in its pixels; all 0 stretches the whole).
struct Sprite {
    Bitmap bitmap;
    glm::vec4 border{0.0f};
};

// A vector sprite file as read, before it is rasterised.
struct SpriteSource {
    glm::vec2 size{0.0f};
    glm::vec4 border{0.0f};
    std::vector<SpriteShape> shapes;
};

// The sprites, under <data>/sprites: a picture <name>.png (no unstretched margins), or a small
// vector file <name>.json rasterised when first used. A vector file is
//   {"size": [w, h], "border": b or [l, b, r, t],
//    "shapes": [{"type": "rect", "min": [x, y], "max": [x, y], "radius": r},
//               {"type": "circle", "centre": [x, y], "radius": r},
//               {"type": "polygon", "points": [[x, y], ...]},
//               {"type": "star", "centre": [x, y], "radius": r, "inner": r2, "points": 5,
//                "rotation": degrees},
//               {"type": "line", "from": [x, y], "to": [x, y], "width": w},
//               {"type": "arc", "centre": [x, y], "radius": r, "from": degrees, "to": degrees,
//                "width": w}, ...]}
// in pixels from the bottom left; every shape may have "color" (white by default: images tint
// their sprite), "stroke" (draw only an outline that wide) and "erase": true (cut the shape out
// of what is painted so far). Shapes paint in order.
class SpriteLibrary {
  public:
    explicit SpriteLibrary(std::string dataDir);

    // nullptr for an unknown name (reported once on stderr) and for "".
    const Sprite* find(const std::string& name);

    // Whether the data has a sprite of that name, without reading it.
    bool has(const std::string& name);

    // Whether a sprite of that name exists, for the data checks.
    static bool exists(const std::string& dataDir, const std::string& name);
    static std::vector<std::string> names(const std::string& dataDir);
    // Both throw DataError naming the file and the field; read takes only the vector file.
    static SpriteSource read(const std::string& dataDir, const std::string& name);
    static Sprite load(const std::string& dataDir, const std::string& name);
    static std::vector<DataProblem> validate(const std::string& dataDir);
    // The sprite of that name alone.
    static std::vector<DataProblem> validate(const std::string& dataDir, const std::string& name);
    // A soft round dot, the particles' default.
    static const Sprite& dot();

  private:
    std::string dataDir_;
    std::map<std::string, std::unique_ptr<Sprite>> cache_;
    std::set<std::string> missing_;
    std::optional<std::set<std::string>> names_;
};

}  // namespace engine
