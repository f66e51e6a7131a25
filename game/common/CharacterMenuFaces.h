#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// The menu back button's faces in the character menu: closing the menu, and leaving an open list.
// Kept by the menu's drag area ("Label/CharacterRotate"); the menu's back button reads them here.
struct CharacterMenuFaces {
    std::string close, back;

    // The character menu's back button shows its back face: a list is open.
    static bool showsBack(const engine::Object& menu, const std::string& face) {
        engine::Object* area = menu.find("Label/CharacterRotate");
        auto* faces = area ? area->getComponent<CharacterMenuFaces>() : nullptr;
        return faces && face == faces->back;
    }
};

}  // namespace game
