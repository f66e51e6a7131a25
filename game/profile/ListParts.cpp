/*
 * Small helpers the item lists and their dialogs share: painting and reading entries, parsing
 * shown amounts, and finding two controllers in the scene. The image colour of an entry doubles as
 * its ownership state, so what setImageColor paints is what entryLooksOwned later reads. The
 * lookups start at the object passed in and climb its parents.
 */
#include "game/profile/ListParts.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/SceneLookup.h"
#include "game/dive/FlipController.h"
#include "game/dive/StatsLoader.h"

namespace game {

// The match is exact: fadedWhite differs only in alpha, 100 against 255, and already reads as not
// owned. An entry without an image does too.
bool entryLooksOwned(const engine::Object& entry) {
    const auto* image = entry.getComponent<engine::Image>();
    return image && image->color == opaqueWhite;
}

void setImageColor(engine::Object* o, engine::Color32 c) {
    if (!o) return;
    if (auto* image = o->getComponent<engine::Image>()) image->color = c;
    if (auto* text = o->getComponent<engine::Text>()) text->color = c;
}

void setImageSprite(engine::Object& o, const std::string& sprite) {
    needComponent<engine::Image>(o).sprite = sprite;
}

const std::string& imageSprite(const engine::Object& o) {
    return needComponent<engine::Image>(o).sprite;
}

int entryPosition(const engine::Object& entry) {
    return static_cast<int>(entry.siblingIndex());
}

// "250" gives 250, while "1,200" stops at the comma and gives nothing, as do an empty text, a
// minus sign or a number too large for int.
std::optional<int> parseMoney(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || text.empty() || text.front() == '-') return std::nullopt;
    return value;
}

StatsLoader& statsLoaderOf(engine::Object& from) {
    if (auto* s = from.getComponentInParent<StatsLoader>()) return *s;
    if (auto* s = engine::Engine::current().findObjectOfType<StatsLoader>()) return *s;
    detail::missingComponent(from, typeid(StatsLoader));
}

FlipController* levelFlipController(engine::Object& from) {
    if (engine::Engine::current().activeSceneName() == "Menu") return nullptr;
    for (engine::Object* o = &from; o; o = o->parent())
        if (o->name() == "TricksMenu" && o->parent())
            if (engine::Object* fc = o->parent()->find("FlipController"))
                return fc->getComponent<FlipController>();
    return nullptr;
}

}  // namespace game
