/*
 * Builds the icon by painting the table's layers over one another onto a clear square bitmap. Each
 * layer is checked, loaded as vector shapes, tinted, then rasterised straight at its final scale.
 */
#include "tools/spritepng/DesktopIcon.h"

#include <algorithm>

#include "engine/render/AssetReader.h"
#include "engine/render/SpriteLibrary.h"

engine::Bitmap desktopIcon(const std::string& dataDir, int size) {
    const engine::AssetReader r(dataDir + "/tables/desktopIcon.json");
    const engine::AssetReader::Json j = r.open();
    r.allow(j, {"sizes", "layers"}, "");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        r.fail("layers", "expected an array of layers");
    engine::Bitmap icon(size, size, glm::u8vec4(255, 255, 255, 0));
    // Array order is paint order: a later layer lands on top of the earlier ones.
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        const std::string at = "layers[" + std::to_string(i) + "]";
        const auto& layer = j["layers"][i];
        if (!layer.is_object()) r.fail(at, "expected an object");
        r.allow(layer, {"sprite", "color", "box"}, at);
        engine::SpriteSource sprite =
            engine::SpriteLibrary::read(dataDir, r.text(layer, "sprite", at));
        const glm::vec4 tint = r.color(layer, "color", glm::vec4(1.0f), at);
        const glm::vec4 box = r.vec<4>(layer, "box", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), at);
        // The default box passes this test, so a failure means the layer has a box of its own to
        // quote.
        if (box.x < 0.0f || box.y < 0.0f || box.z > 1.0f || box.w > 1.0f || box.x >= box.z ||
            box.y >= box.w)
            r.fail(engine::AssetReader::join(at, "box"),
                   "expected left < right and bottom < top, all from 0 to 1, got " +
                       layer["box"].dump());
        const glm::vec2 min = glm::vec2(box.x, box.y) * static_cast<float>(size);
        const glm::vec2 extent = glm::vec2(box.z - box.x, box.w - box.y) * static_cast<float>(size);
        // The tighter side sets the scale. At size 64, a box 0, 0, 1, 0.5 gives 64x32 pixels; a
        // 100x100 sprite gets scale 0.32, and half the spare width moves it 16 pixels right.
        const float scale = std::min(extent.x / sprite.size.x, extent.y / sprite.size.y);
        for (engine::SpriteShape& shape : sprite.shapes) shape.color *= tint;
        engine::rasterise(sprite.shapes, icon, scale, min + (extent - sprite.size * scale) * 0.5f);
    }
    return icon;
}
