/*
 * Reads the icon table and paints its layers into a square bitmap. desktopIconSizes() returns the
 * sizes the table lists, and desktopIcon() draws the layers at one given size; each opens the
 * table for itself. A load check registered at start-up runs both, so a faulty table shows up when
 * the data is checked.
 */
#include "engine/render/DesktopIcon.h"

#include <algorithm>
#include <filesystem>

#include "engine/render/AssetReader.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/NumberRange.h"

namespace engine {

namespace {

std::string tablePath(const std::string& dataDir) {
    return dataDir + "/tables/desktopIcon.json";
}

}  // namespace

std::vector<int> desktopIconSizes(const std::string& dataDir) {
    const AssetReader r(tablePath(dataDir));
    const AssetReader::Json j = r.open();
    if (!j.contains("sizes") || !j["sizes"].is_array() || j["sizes"].empty())
        r.fail("sizes", "expected an array of sizes in pixels");
    std::vector<int> sizes;
    for (size_t i = 0; i < j["sizes"].size(); ++i) {
        const auto& v = j["sizes"][i];
        // A fraction, a value below 1 or one above the limit gives no number and is reported with
        // its index. That also makes the cast to int below exact.
        const auto n = wholeIn(v, 1, maxDesktopIconSize);
        if (!n)
            r.fail("sizes[" + std::to_string(i) + "]",
                   outOfRange(v, 1, maxDesktopIconSize, "a whole number"));
        sizes.push_back(static_cast<int>(*n));
    }
    return sizes;
}

Bitmap desktopIcon(const std::string& dataDir, int size) {
    const AssetReader r(tablePath(dataDir));
    const AssetReader::Json j = r.open();
    r.allow(j, {"sizes", "layers"}, "");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        r.fail("layers", "expected an array of layers");
    // Starts fully transparent, and the layers are painted in table order.
    Bitmap icon(size, size, glm::u8vec4(255, 255, 255, 0));
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        const std::string at = "layers[" + std::to_string(i) + "]";
        const auto& layer = j["layers"][i];
        if (!layer.is_object()) r.fail(at, "expected an object");
        r.allow(layer, {"sprite", "color", "box"}, at);
        SpriteSource sprite = SpriteLibrary::read(dataDir, r.text(layer, "sprite", at));
        const glm::vec4 tint = r.color(layer, "color", glm::vec4(1.0f), at);
        const glm::vec4 box = r.vec<4>(layer, "box", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), at);
        // Since left < right and bottom < top are required, testing the low edges against 0 and
        // the high ones against 1 bounds all four. It also keeps the extent above zero.
        if (box.x < 0.0f || box.y < 0.0f || box.z > 1.0f || box.w > 1.0f || box.x >= box.z ||
            box.y >= box.w)
            r.fail(AssetReader::join(at, "box"),
                   "expected left < right and bottom < top, all from 0 to 1, got " +
                       shownJson(layer["box"]));
        const glm::vec2 min = glm::vec2(box.x, box.y) * static_cast<float>(size);
        const glm::vec2 extent = glm::vec2(box.z - box.x, box.w - box.y) * static_cast<float>(size);
        // The smaller ratio keeps the sprite's proportions. At size 64 a box over the lower half
        // is 64 by 32; a 100 by 100 sprite gets scale 0.32, is drawn 32 by 32 and starts at (16,
        // 0).
        const float scale = std::min(extent.x / sprite.size.x, extent.y / sprite.size.y);
        // The sprite was read for this layer alone, so its shapes can be tinted in place.
        for (SpriteShape& shape : sprite.shapes) shape.color *= tint;
        rasterise(sprite.shapes, icon, scale, min + (extent - sprite.size * scale) * 0.5f);
    }
    return icon;
}

namespace {

// The build draws the icon at every size of the table; validate draws its smallest. The game
// itself never reads the table, so a data folder may leave it out.
const bool desktopIconChecked =
    DataChecks::addLoadCheck({"tables/desktopIcon.json"}, [](const std::string& dataDir) {
        std::error_code ec;
        // With an error code the test does not throw; a path that cannot be examined counts as
        // absent.
        if (!std::filesystem::exists(tablePath(dataDir), ec)) return;
        const std::vector<int> sizes = desktopIconSizes(dataDir);
        // The list is never empty here, because an empty one is rejected when read, so the
        // iterator can be dereferenced. The bitmap is dropped; only an exception matters.
        desktopIcon(dataDir, *std::min_element(sizes.begin(), sizes.end()));
    });

}  // namespace

}  // namespace engine
