#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// The menu back button's faces in the character menu: closing the menu, and leaving an open list.
// Kept by the menu's drag area ("Label/CharacterRotate"); the menu's back button reads them here
// and, on the back face, hands the step back to the character menu.
struct CharacterMenuFaces {
    std::string close, back;

    virtual ~CharacterMenuFaces() = default;
    // Closes the open list and puts the worn look back; backButton is the menu's back button.
    virtual void stepBack(engine::Object& backButton) = 0;

    // The faces of a character menu; null without its drag area.
    static CharacterMenuFaces* of(const engine::Object& menu) {
        engine::Object* area = menu.find("Label/CharacterRotate");
        return area ? area->getComponent<CharacterMenuFaces>() : nullptr;
    }
};

}  // namespace game
