#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Text;
}

namespace game {

class FlipController;

// The tutorial's hint overlay: takes every touch, types a hint for each step in the player's
// language and drives the dive control through one dive, holding the game's time still while a
// hint waits for the player.
class TutorialManager : public engine::Component {
  public:
    engine::Handle<engine::Object> playerOBJ;
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> arrowOBJ;
    bool isSpelling = false;
    bool isAnim = false;
    bool isPressed = false;
    bool gotAngle = false;

    // The step, 0 to 5; the dive's flip step reads it.
    static int tutorialLength;
    static void resetStatics() { tutorialLength = 0; }

    void awake() override;
    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerClick(const engine::PointerEvent& event) override;
    void lateUpdate() override;

    // Types the hint into textOBJ one character per frame, whatever the time scale.
    engine::Routine onCreateText(std::string textName, engine::Text* textOBJ);
    engine::Routine waitCooldown(float time);
    engine::Routine setMixer();

    // The hint for a step in a language (0 aim, 1 jump, 2 hold, 3 release); empty for a language
    // outside 0 to 5.
    static std::string hintText(int hint, int language);

    static void describe(engine::TypeBuilder<TutorialManager>& t);

  private:
    FlipController& dive() const;
    engine::Object& section(int n) const;
    void setOverlay(unsigned char alpha);
    void showGesture(int n, bool shown);
    void beginHint(int hint, int n);
    void jump();
    void spinDown();
};

}  // namespace game
