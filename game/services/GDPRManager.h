#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// One answer of the consent screen. Under a parent named "Dont Accept" it is the decline answer,
// a text link whose parent's text darkens while pressed; otherwise it is the accept button, which
// shrinks while pressed. Both take the shared press latch and answer only on their own release.
class GDPRManager : public engine::Component {
  public:
    engine::Handle<engine::Object> GDPROBJ;
    // The one-shot sound player; unset, the object tagged "Audio".
    engine::Handle<engine::Object> audioOBJ;
    // The settings rows' SettingsLoader, redrawn after the answer; unset while the scene has none.
    engine::Handle<engine::Object> settingsOBJ;
    // The ads holder's object, found when the answer is given (it is kept from the launch scene).
    engine::Handle<engine::Object> adOBJ;
    // The scale saved at the last press.
    glm::vec3 sizeOBJ{1.0f};

    static void describe(engine::TypeBuilder<GDPRManager>& t);

    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerExit(const engine::PointerEvent& event) override;

  private:
    bool declines() const;
    void tintParent(int grey);

    bool holdsLatch_ = false;
};

// A link of the consent screen: its parent's text is the address it opens.
class GDPRLinks : public engine::Component {
  public:
    // The key in data/menu/settings.json of the address this link shows and opens, the same one
    // the settings panel opens.
    std::string page;

    // Shows the address on the parent's text.
    void awake() override;
    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerExit(const engine::PointerEvent& event) override;

  private:
    bool holdsLatch_ = false;

  public:
    static void describe(engine::TypeBuilder<GDPRLinks>& t);
};

// On the consent screen: while it shows, nothing below it hears the back key.
class ConsentModal : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
