#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/UiGeometry.h"

namespace game {

// What the screen checks share: a walk over a tree, and the versions a fixed text shows.

// The object and everything under it, depth first in drawing order.
void forEachObject(const engine::Object& root,
                   const std::function<void(const engine::Object&)>& visit);

// Every object under the outermost canvas of a tree, in drawing order, with its placement on a
// screen of that size and the screen pixels per unit of its own rectangle.
using PlacedVisit =
    std::function<void(const engine::Object&, const engine::Placement&, float pixelsPerUnit)>;
void forEachPlaced(const engine::Object& root, glm::vec2 screen, const PlacedVisit& visit);

// The screen the checks lay the canvases out on: the default window.
inline constexpr glm::vec2 checkedScreen{540.0f, 960.0f};

// Whether the text holds a word, as opposed to numbers and signs alone.
bool isWordText(const std::string& text);

// Whether the text object carries its six versions: its own language entry, or, for the shadow
// child "Text", its parent's.
bool translated(const engine::Object& o);

// The object's last three path steps: what tells it apart in a report that a prefab and the
// scenes placing it share.
std::string pathEnd(const engine::Object& o);

// Whether the text is a name, the same in every language, or written by code when it shows:
// listed by the end of its object path in data/menu/untranslatedTexts.json.
bool untranslated(const engine::Object& o);

// Every string the text object can show from data: its six versions, or its one text.
std::vector<std::string> versions(const engine::Object& o);

}  // namespace game
