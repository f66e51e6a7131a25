#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// A push button. A press takes the shared latch when it is free (and the gate lets it) and
// shrinks the target to 95 %; the release acts only when this button's own press took the latch;
// only the holder's release or leave frees it.
//
// Two forms: C keeps the rest scale from when it wakes and puts it back after every release and
// leave; P also takes it again at each accepted press and puts it back only when it held the
// latch. Both take it when they wake, so a leave before the first press cannot shrink a P button.
class PushButton : public engine::Component {
  public:
    // The object carrying the one-shot sound player; unset, the scene's object tagged "Audio".
    engine::Handle<engine::Object> audioOBJ;
    // The rest scale of the target.
    glm::vec3 sizeOBJ{1.0f};

    // The shared latch: true while a press is in progress anywhere; never stored, kept across
    // scene loads. Spelled MenuButtons::isHovering by the menu, which resets it.
    static bool isHovering;

    void awake() override;
    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerExit(const engine::PointerEvent& event) override;

    // The interface click under the name "ButtonDown" at a pitch drawn from [low, high].
    void playClick(float low, float high);

    template <class T>
    static void describeButton(engine::TypeBuilder<T>& t) {
        t.optionalField("audioOBJ", &PushButton::audioOBJ);
    }

  protected:
    enum class Form { C, P };
    virtual Form form() const { return Form::C; }
    // The object that shrinks while held.
    virtual engine::Object& target() { return object(); }
    // False refuses the press: no shrink, the latch stays free.
    virtual bool pressGate() { return true; }
    // An accepted press, and its end by release or leave.
    virtual void onPressTaken() {}
    virtual void onPressEnded() {}
    // What the button does on a release that held the latch; the latch is already free.
    virtual void onAction() = 0;

    // The rest scale back on the target.
    void restoreScale();

  private:
    bool holdsLatch_ = false;
};

}  // namespace game
