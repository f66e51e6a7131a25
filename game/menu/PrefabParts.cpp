/*
 * Builds the small JSON fragments a prefab is put together from: components, the objects that hold
 * them and overrides for placed prefabs. Each function returns a fresh value. The JSON type keeps
 * insertion order, so the order of keys here is also their order in the written file.
 */
#include "game/menu/PrefabParts.h"

#include <cmath>

namespace game::prefab {

const Json white = {255, 255, 255, 255};

Json num(double v) {
    // 40.0 becomes 40 and 12.5 stays 12.5. A whole value must fit a long long for the cast to
    // hold.
    return v == std::floor(v) ? Json(static_cast<long long>(v)) : Json(v);
}

Json rect(double x, double y, double w, double h, bool top) {
    Json r = {{"type", "RectTransform"}};
    // The anchors are written only for the top case; otherwise the keys are left out and the
    // reader's defaults apply.
    if (top) {
        r["anchorMin"] = {0.5, 1};
        r["anchorMax"] = {0.5, 1};
    }
    r["anchoredPosition"] = {num(x), num(y)};
    r["sizeDelta"] = {num(w), num(h)};
    return r;
}

Json contentRect(double width, double height) {
    return {{"type", "RectTransform"},
            {"anchorMin", {0.5, 1}},
            {"anchorMax", {0.5, 1}},
            {"pivot", {0.5, 1}},
            {"sizeDelta", {num(width), num(height)}}};
}

Json fullRect() {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"sizeDelta", {0, 0}}};
}

Json image(const Json& colour, const std::string& sprite, bool raycast) {
    Json i = {{"type", "Image"}, {"color", colour}, {"raycastTarget", raycast}};
    // Exactly one of "plain" and "sprite" is written, so an image never carries an empty sprite
    // name.
    if (sprite.empty())
        i["plain"] = true;
    else
        i["sprite"] = sprite;
    return i;
}

Json text(const std::string& s, int size, const char* align, const Json& colour) {
    return {{"type", "Text"},     {"text", s},       {"fontSize", size},
            {"alignment", align}, {"color", colour}, {"raycastTarget", false}};
}

Json sixWay(const std::vector<std::string>& six) {
    return {{"type", "LanguageManager"}, {"languageText", six}};
}

Json object(const std::string& name, Json components, Json children, bool active) {
    Json o = {{"name", name}};
    // Only the unusual is written: "active" when false, "children" when there are some. A missing
    // key therefore means an active object or one without children.
    if (!active) o["active"] = false;
    o["components"] = std::move(components);
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

Json binding(const std::string& component, const std::string& method) {
    return {{"type", "ClickBinding"},
            {"target", "ScrollRect/Content"},
            {"component", component},
            {"method", method}};
}

Json change(const char* path, const std::string& component, Json set) {
    return {{"path", path}, {"component", component}, {"set", std::move(set)}};
}

}  // namespace game::prefab
