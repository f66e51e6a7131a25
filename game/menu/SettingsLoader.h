#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/PushButton.h"

namespace game {

// The settings panel's rows, on "Settings"/"Label"/"Banner": draws them from the store and
// handles the back key of the panel and its language picker.
class SettingsLoader : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    // The flags by "Language" 0 to 5.
    std::string engFlag, portFlag, spanFlag, italFlag, frenchFlag, gerFlag;

    void start() override;
    void update() override;
    void onLoadSettings();

    static void describe(engine::TypeBuilder<SettingsLoader>& t);
};

// One row of the settings panel (form P; the target is its "Switch" when it has one).
class SettingsButtons : public PushButton {
  public:
    // The consent screen, and its background when opened from here.
    engine::Handle<engine::Object> gdprOBJ;
    std::string blur2;

    static void describe(engine::TypeBuilder<SettingsButtons>& t);

  protected:
    Form form() const override { return Form::P; }
    engine::Object& target() override;
    void onAction() override;
};

// The two pages the settings open, from data/menu/settings.json.
struct MenuPages {
    std::string privacyPolicy;
    std::string termsAndConditions;
    static const MenuPages& shared();
    // The address under its key in the file; nullptr for another key.
    const std::string* address(const std::string& key) const;
};

// An on/off row: "Switch"/"On" shown exactly when on, "Off" exactly when off.
void showSwitch(engine::Object& row, bool on);

}  // namespace game
