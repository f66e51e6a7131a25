#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// A push button that keeps its rest scale from when it wakes. A press takes the shared latch when
// it is free and shrinks the button to 95 %; the release acts only when this button's own press
// took the latch; sliding off frees the latch. Every release and exit restores the rest scale.
class PushButton : public engine::Component {
  public:
    // The object carrying the one-shot sound player; unset, the scene's object tagged "Audio".
    engine::Handle<engine::Object> audioOBJ;
    // The rest scale.
    glm::vec3 sizeOBJ{1.0f};

    void awake() override;
    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerExit(const engine::PointerEvent& event) override;

    // The interface click under the name "ButtonDown" at a pitch drawn from [low, high].
    void playClick(float low, float high);

    template <class T>
    static void describeButton(engine::TypeBuilder<T>& t) {
        t.field("audioOBJ", &PushButton::audioOBJ);
    }

  protected:
    // What the button does on a release that held the latch.
    virtual void onAction() = 0;

  private:
    bool holdsLatch_ = false;
};

}  // namespace game
