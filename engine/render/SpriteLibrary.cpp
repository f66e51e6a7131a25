/*
 * Loads sprites by name from the data folder, either as a decoded picture or by painting a list of
 * shapes into a bitmap. The static functions work straight from disk and report faults as
 * DataError or as a list of problems. An instance adds memory on top: sprites loaded, names that
 * failed and the folder's listing are each kept after first use. Drawing and checking both go
 * through load, so a file is judged by the same rules in both.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/render/AssetReader.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/JsonFile.h"

namespace engine {

namespace fs = std::filesystem;
using SortedJson = nlohmann::json;

namespace {

// In pixels, for pictures and shape files alike.
constexpr int maxSide = 1024;

// A sprite is a picture (<name>.png) or a list of shapes (<name>.json).
const char* const kinds[] = {".png", ".json"};

// Only builds the path; whether the file is there is for the caller to test.
std::string spriteFile(const std::string& dataDir, const std::string& name, const char* kind) {
    return dataDir + "/sprites/" + name + kind;
}

// The file of the sprite: its picture when there is one, else its shapes file.
std::string spriteFile(const std::string& dataDir, const std::string& name) {
    // With neither file present the .json path comes back, so a load then fails on that name.
    const std::string png = spriteFile(dataDir, name, kinds[0]);
    return fs::is_regular_file(png) ? png : spriteFile(dataDir, name, kinds[1]);
}

// Asks for the size first, so a picture too large is refused before its pixels are read. Pictures
// have no border.
Sprite loadPicture(const std::string& file) {
    const glm::ivec2 size = pngSize(file);
    if (size.x > maxSide || size.y > maxSide)
        throw DataError(
            {DataProblem{file, "", "",
                         "expected 1 to " + std::to_string(maxSide) + " pixels a side, got " +
                             std::to_string(size.x) + " x " + std::to_string(size.y)}});
    return Sprite{readPng(file), glm::vec4(0.0f)};
}

// In the sprite's pixels and degrees: far past these a shape covers no pixel of any sprite, and
// its arithmetic loses the precision that draws it.
constexpr NumberRange place{-10000, 10000}, length{0, 10000}, angle{-3600, 3600};

// Reads one entry of the shapes array; at is its place, such as shapes[2], and goes into the
// messages. The code after a fail relies on it not returning. Each type lists the keys it allows,
// so a new field has to be added to that list as well as read.
SpriteShape readShape(const AssetReader& r, const SortedJson& j, const std::string& at) {
    if (!j.is_object()) r.fail(at, "expected an object");
    SpriteShape s;
    const std::string type = r.text(j, "type", at);
    s.color = r.color(j, "color", glm::vec4(1.0f), at);
    s.stroke = r.number(j, "stroke", 0.0f, at, length);
    if (j.contains("erase")) {
        // Strictly a boolean: 0 or 1 is refused.
        if (!j["erase"].is_boolean())
            r.fail(AssetReader::join(at, "erase"), "expected true or false");
        s.erase = j["erase"].get<bool>();
    }
    if (type == "rect") {
        r.allow(j, {"type", "color", "stroke", "erase", "min", "max", "radius"}, at);
        s.kind = SpriteShape::Kind::Rect;
        s.min = r.vec<2>(j, "min", glm::vec2(0.0f), at, place);
        s.max = r.vec<2>(j, "max", glm::vec2(0.0f), at, place);
        s.radius = r.number(j, "radius", 0.0f, at, length);
    } else if (type == "circle") {
        r.allow(j, {"type", "color", "stroke", "erase", "centre", "radius"}, at);
        s.kind = SpriteShape::Kind::Circle;
        s.centre = r.vec<2>(j, "centre", glm::vec2(0.0f), at, place);
        s.radius = r.number(j, "radius", 0.0f, at, length);
    } else if (type == "polygon") {
        r.allow(j, {"type", "color", "stroke", "erase", "points"}, at);
        s.kind = SpriteShape::Kind::Polygon;
        // The presence test comes first because reading a missing key of a const JSON object is
        // not allowed.
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            r.fail(AssetReader::join(at, "points"), "expected at least 3 points");
        for (size_t i = 0; i < j["points"].size(); ++i) {
            const std::string point = at + ".points[" + std::to_string(i) + "]";
            // This form of vec takes no range, so the limits are checked separately, with the
            // point's own index in the message.
            r.within(j["points"][i], place, point);
            s.vertices.push_back(r.vec<2>(j["points"][i], point));
        }
    } else if (type == "star") {
        r.allow(
            j,
            {"type", "color", "stroke", "erase", "centre", "radius", "inner", "points", "rotation"},
            at);
        s.kind = SpriteShape::Kind::Star;
        s.centre = r.vec<2>(j, "centre", glm::vec2(0.0f), at, place);
        s.radius = r.number(j, "radius", 0.0f, at, length);
        // Read after the radius because the default depends on it: a radius of 20 gives an inner
        // one of 9.
        s.inner = r.number(j, "inner", s.radius * 0.45f, at, length);
        s.points = r.count(j, "points", 5, 2, at);
        s.rotation = r.number(j, "rotation", 0.0f, at, angle);
    } else if (type == "line") {
        r.allow(j, {"type", "color", "stroke", "erase", "from", "to", "width"}, at);
        s.kind = SpriteShape::Kind::Line;
        s.start = r.vec<2>(j, "from", glm::vec2(0.0f), at, place);
        s.end = r.vec<2>(j, "to", glm::vec2(0.0f), at, place);
        s.width = r.number(j, "width", 1.0f, at, length);
    } else if (type == "arc") {
        r.allow(j, {"type", "color", "stroke", "erase", "centre", "radius", "from", "to", "width"},
                at);
        s.kind = SpriteShape::Kind::Arc;
        s.centre = r.vec<2>(j, "centre", glm::vec2(0.0f), at, place);
        s.radius = r.number(j, "radius", 0.0f, at, length);
        // Without angles the arc is a full ring, from 0 to 360 degrees.
        s.from = r.number(j, "from", 0.0f, at, angle);
        s.to = r.number(j, "to", 360.0f, at, angle);
        s.width = r.number(j, "width", 1.0f, at, length);
    } else {
        r.fail(AssetReader::join(at, "type"), "unknown shape type \"" + type + "\"");
    }
    return s;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string dataDir) : dataDir_(std::move(dataDir)) {}

// Loads on first request and then answers from the cache. The sprite is held by pointer, so the
// returned address stays good as more are added. A name that failed is remembered too: it is
// reported once and gives nullptr from then on, even if its file is mended while the program runs.
const Sprite* SpriteLibrary::find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    if (missing_.count(name)) return nullptr;
    try {
        // A failing load throws before the cache is touched, so no empty entry is left behind.
        auto s = std::make_unique<Sprite>(load(dataDir_, name));
        return cache_.emplace(name, std::move(s)).first->second.get();
    } catch (const DataError& e) {
        std::cerr << "sprite \"" << name << "\": " << e.what() << "\n";
        missing_.insert(name);
        return nullptr;
    }
}

// Lists the folder on the first call and answers from memory afterwards, so files added later go
// unnoticed. True means that a file is there, not that it loads.
bool SpriteLibrary::has(const std::string& name) {
    if (!names_) {
        const std::vector<std::string> all = names(dataDir_);
        names_.emplace(all.begin(), all.end());
    }
    return names_->count(name) > 0;
}

// Asks the disk on each call, unlike has.
bool SpriteLibrary::exists(const std::string& dataDir, const std::string& name) {
    return !name.empty() && fs::is_regular_file(spriteFile(dataDir, name));
}

std::vector<std::string> SpriteLibrary::names(const std::string& dataDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. Subfolders are not searched, and extensions must match exactly.
    for (auto& e : fs::directory_iterator(dataDir + "/sprites", ec))
        if (e.is_regular_file() &&
            std::count(std::begin(kinds), std::end(kinds), e.path().extension()))
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    // coin.png and coin.json both give "coin". Sorting has put the two side by side, which unique
    // needs.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Reads just the shapes form, even when a picture of that name exists. It checks the file without
// painting anything.
SpriteSource SpriteLibrary::read(const std::string& dataDir, const std::string& name) {
    AssetReader r(spriteFile(dataDir, name, kinds[1]));
    const SortedJson j = r.open();
    r.allow(j, {"size", "border", "shapes"}, "");
    if (!j.contains("size")) r.fail("size", "missing: the sprite's [width, height] in pixels");
    const glm::vec2 size = r.vec<2>(j["size"], "size");
    // At least one pixel each way, so that load can make a bitmap of it.
    if (size.x < 1 || size.y < 1 || size.x > maxSide || size.y > maxSide)
        r.fail("size", "expected 1 to " + std::to_string(maxSide) + " pixels a side, got " +
                           shownJson(j["size"]));
    SpriteSource s;
    s.size = size;
    if (j.contains("border")) {
        // A single number sets all four margins; otherwise four are expected.
        s.border = j["border"].is_number() ? glm::vec4(r.number(j, "border", 0.0f, ""))
                                           : r.vec<4>(j["border"], "border");
        // x and z share the width, y and w the height. In a 24 x 24 sprite a border of 12 just
        // fits, while 13 needs 26 and fails.
        if (glm::any(glm::lessThan(s.border, glm::vec4(0.0f))) ||
            s.border.x + s.border.z > size.x || s.border.y + s.border.w > size.y)
            r.fail("border", "the margins must be at least 0 and fit in the sprite, got " +
                                 shownJson(j["border"]));
    }
    if (!j.contains("shapes") || !j["shapes"].is_array())
        r.fail("shapes", "expected an array of shapes");
    for (size_t i = 0; i < j["shapes"].size(); ++i)
        s.shapes.push_back(readShape(r, j["shapes"][i], "shapes[" + std::to_string(i) + "]"));
    return s;
}

// Takes the picture if there is one and otherwise paints the shapes, in the order of the file.
// Nothing is cached here, so each call does the full work.
Sprite SpriteLibrary::load(const std::string& dataDir, const std::string& name) {
    const std::string file = spriteFile(dataDir, name);
    if (file.ends_with(kinds[0])) return loadPicture(file);
    const SpriteSource source = read(dataDir, name);
    Sprite s;
    s.border = source.border;
    // Starts fully transparent but white, so smoothing between an unpainted pixel and its
    // neighbour does not mix in black. A fractional size is cut down: 64.5 gives 64 pixels.
    s.bitmap = Bitmap(static_cast<int>(source.size.x), static_cast<int>(source.size.y),
                      glm::u8vec4(255, 255, 255, 0));
    rasterise(source.shapes, s.bitmap);
    return s;
}

std::vector<DataProblem> SpriteLibrary::validate(const std::string& dataDir) {
    std::vector<DataProblem> out;
    // The names hold no doubles, so a sprite with both files is checked once.
    for (auto& name : names(dataDir)) {
        const auto found = validate(dataDir, name);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

std::vector<DataProblem> SpriteLibrary::validate(const std::string& dataDir,
                                                 const std::string& name) {
    std::vector<DataProblem> out;
    // Two files for one name are a problem even if both are sound, because load would silently
    // pass over the shapes file.
    if (fs::is_regular_file(spriteFile(dataDir, name, kinds[0])) &&
        fs::is_regular_file(spriteFile(dataDir, name, kinds[1])))
        out.push_back({spriteFile(dataDir, name, kinds[1]), "", "",
                       "the sprite \"" + name + "\" is also a picture (" + name +
                           ".png); keep one of the two"});
    try {
        // Loads for real and drops the result, so shapes are painted and pictures decoded just to
        // find their faults. One error may carry several problems, and all are kept.
        load(dataDir, name);
    } catch (const DataError& e) {
        out.insert(out.end(), e.problems().begin(), e.problems().end());
    }
    return out;
}

// Painted on the first call and shared from then on; the reference stays good until the program
// ends.
const Sprite& SpriteLibrary::dot() {
    static const Sprite sprite = [] {
        Sprite s;
        s.bitmap = Bitmap(32, 32, glm::u8vec4(255, 255, 255, 0));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Measured from pixel centres to the middle at 16, as a share of the radius.
                // Corners lie beyond 1 and are clamped to clear.
                const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - 16.0f) / 16.0f;
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // A smooth curve instead of a straight ramp, so neither the middle nor the rim
                // shows an edge: halfway out a = 0.5 gives alpha 127, and the pixels next to the
                // middle get 253.
                s.bitmap.set(
                    x, y,
                    glm::u8vec4(255, 255, 255, static_cast<uint8_t>(a * a * (3 - 2 * a) * 255.0f)));
            }
        return s;
    }();
    return sprite;
}

}  // namespace engine
