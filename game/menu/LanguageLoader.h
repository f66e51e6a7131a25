#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/PushButton.h"

namespace game {

// The language picker "LanguageChange" of the settings panel. Child 0 and the last child are no
// language buttons; children 1 to 6 are "English" to "German", each worth its position minus 1.
class LanguageLoader : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    // The face of the chosen language's button.
    std::string note2;
    // The menu's fixed texts refreshed at once on a change; empty entries are skipped.
    std::vector<engine::Handle<engine::Object>> languageTextOBJ;
    // The main menu's gift button, and the player level badge's text.
    engine::Handle<engine::Object> giftOBJ;
    engine::Handle<engine::Object> levelOBJ;

    // Marks the current language's button.
    void awake() override;
    // Re-localises what the menu shows after a change.
    void updateLanguage();

    static void describe(engine::TypeBuilder<LanguageLoader>& t);
};

// One language button of the picker (form P).
class LanguageSelect : public PushButton {
  public:
    // Faces of a button not chosen and of the chosen one.
    std::string note1;
    std::string note2;

    static void describe(engine::TypeBuilder<LanguageSelect>& t);

  protected:
    Form form() const override { return Form::P; }
    void onAction() override;
};

// The player level with the level word of the current language; nullptr when none is chosen.
std::optional<std::string> levelWithWord(int level);

}  // namespace game
