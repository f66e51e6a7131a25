#pragma once

namespace engine {
class Object;
}  // namespace engine

namespace game {

class MenuButtons;

// The character menu's steps back, run from its "BackButton".
class CharacterBackSteps {
  public:
    explicit CharacterBackSteps(MenuButtons& backButton) : back_(backButton) {}

    // Leaves every list: each closes its buy dialog and puts the worn look back.
    void onBackCharacterMenu();
    // The list steps, one a list.
    void AppearanceBack();
    void HatsBack();
    void OutfitsBack();
    void TricksBack();

  private:
    engine::Object& listOf(const char* name) const;
    // Every list step first closes its dialog.
    engine::Object& closeDialog(const char* name) const;
    engine::Object& object() const;

    MenuButtons& back_;
};

}  // namespace game
