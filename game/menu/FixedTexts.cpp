/*
 * Walks object trees for the screen checks and tells which strings a text object can show. The
 * placed walk looks down from the root for a canvas, lays it out for the given screen size and
 * passes each placement on to the children. The text queries look for a language entry on the
 * object or its parent, and compare object paths with the ends listed in a data file.
 */
#include "game/menu/FixedTexts.h"

#include <cctype>

#include "engine/scene/DataError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/FolderCache.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/MenuData.h"

namespace game {

void forEachObject(const engine::Object& root,
                   const std::function<void(const engine::Object&)>& visit) {
    visit(root);
    for (size_t i = 0; i < root.childCount(); ++i) forEachObject(*root.child(i), visit);
}

namespace {
// An object without a RectTransform takes its parent's placement unchanged. The scale passed down
// stays the canvas's own, and each object multiplies it by the length of its first toCanvas
// column: with a canvas scale of 0.5 and a column of length 2, the visitor gets 1 pixel per unit.
void placeDown(const engine::Object& o, const engine::Placement& parent, float scale,
               const PlacedVisit& visit) {
    const auto* rt = o.getComponent<engine::RectTransform>();
    const engine::Placement p = rt ? rt->placeIn(parent) : parent;
    visit(o, p, scale * glm::length(glm::vec2(p.toCanvas[0])));
    for (size_t i = 0; i < o.childCount(); ++i) placeDown(*o.child(i), p, scale, visit);
}
}  // namespace

void forEachPlaced(const engine::Object& root, glm::vec2 screen, const PlacedVisit& visit) {
    if (const auto* canvas = root.getComponent<engine::Canvas>()) {
        const engine::Placement p = canvas->placementFor(screen);
        const float scale = canvas->scaleFactorFor(screen);
        visit(root, p, scale);
        for (size_t i = 0; i < root.childCount(); ++i) placeDown(*root.child(i), p, scale, visit);
        // Stopping here keeps a canvas nested in this one from starting a second layout, as
        // placeDown has already visited it as an ordinary child.
        return;
    }
    for (size_t i = 0; i < root.childCount(); ++i) forEachPlaced(*root.child(i), screen, visit);
}

bool isWordText(const std::string& text) {
    // Two letters in a row: "x2" and "+25" are signs and numbers.
    int run = 0;
    for (unsigned char c : text) {
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a single accented letter
        // already gives a run of two and counts as a word.
        const bool letter = std::isalpha(c) || c >= 0x80;
        run = letter ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

namespace {

// The object's own entry wins. The parent is asked only when the object is named exactly "Text",
// and the result is null when neither has one.
const LanguageManager* languageOf(const engine::Object& o) {
    if (const auto* m = o.getComponent<LanguageManager>()) return m;
    if (o.name() == "Text" && o.parent()) return o.parent()->getComponent<LanguageManager>();
    return nullptr;
}

// Both groups must be present as arrays of non-empty strings, though an array may be empty. The
// first bad group throws, and the entries of both end up in one list.
std::vector<std::string> readUntranslated(const std::string& dataDir) {
    const std::string file = dataDir + "/menu/untranslatedTexts.json";
    const auto j = readDataJson(file);
    std::vector<std::string> out;
    for (const char* group : {"names", "written"}) {
        const auto it = j.is_object() ? j.find(group) : j.end();
        bool ok = it != j.end() && it->is_array();
        if (ok)
            for (auto& s : *it) ok = ok && s.is_string() && !s.get<std::string>().empty();
        if (!ok)
            throw engine::DataError({{file, "", group, "expected an array of object path ends"}});
        for (auto& s : *it) out.push_back(s.get<std::string>());
    }
    return out;
}

const std::vector<std::string>& written() {
    return perFolder<std::vector<std::string>>(currentDataDir(),
                                               [] { return readUntranslated(currentDataDir()); });
}

const bool fixedTextsChecked = checkOnValidate(
    "menu/untranslatedTexts.json", [](const std::string& dir) { readUntranslated(dir); });

}  // namespace

std::string pathEnd(const engine::Object& o) {
    std::string out = o.name();
    const engine::Object* up = o.parent();
    for (int i = 0; i < 2 && up; ++i, up = up->parent()) out = up->name() + "/" + out;
    return out;
}

bool translated(const engine::Object& o) {
    return languageOf(o) != nullptr;
}

// The slash put in front lets an entry match a whole path, and the character before the match must
// be a slash so that only full names count: "Title/Text" matches "Menu/Title/Text" but not
// "Menu/SubTitle/Text".
bool untranslated(const engine::Object& o) {
    const std::string path = "/" + o.path();
    for (const std::string& end : written())
        if (path.size() >= end.size() + 1 &&
            path.compare(path.size() - end.size(), end.size(), end) == 0 &&
            path[path.size() - end.size() - 1] == '/')
            return true;
    return false;
}

// A language entry hides the object's own text, and an object with neither gives an empty list.
std::vector<std::string> versions(const engine::Object& o) {
    if (const LanguageManager* m = languageOf(o)) return m->languageText;
    const auto* t = o.getComponent<engine::Text>();
    return t ? std::vector<std::string>{t->text} : std::vector<std::string>{};
}

}  // namespace game
