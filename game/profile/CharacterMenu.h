#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/common/CharacterMenuFaces.h"
#include "game/common/PushButton.h"

namespace game {

class CharacterLoader;

// The character menu's push buttons, told apart by their object's name: the gender switch, the
// front view, the four list buttons and the random look.
class CharacterButtons : public PushButton {
  public:
    static void describe(engine::TypeBuilder<CharacterButtons>& t) { describeButton(t); }

  protected:
    void onAction() override;

  private:
    void switchGender();
    void openList(const char* listName);
};

// "ColorizeSkin" and "ColorizeHair": the next skin or hair colour, from 1 after the last.
class ColorizeButton : public PushButton {
  public:
    engine::Handle<engine::Object> playerOBJ;

    static void describe(engine::TypeBuilder<ColorizeButton>& t) {
        describeButton(t);
        t.optionalField("playerOBJ", &ColorizeButton::playerOBJ);
    }

  protected:
    void onAction() override;
};

// On "RandomButton": a random look from the owned items, drawn from the engine's random source.
class RandomCharacter : public engine::Component {
  public:
    engine::Handle<engine::Object> characterLoader;

    static void describe(engine::TypeBuilder<RandomCharacter>& t) {
        t.optionalField("characterLoader", &RandomCharacter::characterLoader);
    }

    void onRandomCharacter();
};

// The drag area over the preview model: turns it while dragged, holding the press latch.
class CharacterRotate : public engine::Component, public CharacterMenuFaces {
  public:
    engine::Handle<engine::Object> playerOBJ;
    // Pointer units per unit of the horizontal movement axis.
    float sensitivity = 10.0f;

    static void describe(engine::TypeBuilder<CharacterRotate>& t) {
        t.field("close", &CharacterRotate::close)
            .field("back", &CharacterRotate::back)
            .field("playerOBJ", &CharacterRotate::playerOBJ)
            .field("sensitivity", &CharacterRotate::sensitivity, 0, 1000);
    }

    // The front view.
    void resetPlayer();
    void stepBack(engine::Object& backButton) override;

    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onBeginDrag(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;

  private:
    bool holdsLatch_ = false;
    float lastX_ = 0.0f;
};

// On "CharacterMenu": the back key leaves an open list, or closes the menu.
class CharacterBack : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<CharacterBack>& t) {
        t.optionalField("audioOBJ", &CharacterBack::audioOBJ);
    }

    void update() override;
    // The preview model shows only while the menu does.
    void onEnable() override { showPreview(true); }
    void onDisable() override { showPreview(false); }

  private:
    void showPreview(bool shown);
};

// The character menu panel above an object inside it.
engine::Object& characterMenuOf(engine::Object& inMenu);
CharacterRotate& characterRotateOf(engine::Object& inMenu);
// The menu's loader: on the character object, the parent of the preview model.
CharacterLoader* menuCharacterLoader(engine::Object& inMenu);
// The sub-menu buttons shown together, or hidden while a list is open.
void showSubMenu(engine::Object& menu, bool shown);
// True while one of the four lists is shown.
bool characterListOpen(engine::Object& menu);

}  // namespace game
