#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/PushButton.h"

namespace game {

// Shows "High" or "Low" of its object by the key "Graphics" when its scene loads.
class GraphicsSet : public engine::Component {
  public:
    void awake() override;
    static void show(engine::Object& set, bool high);
};

// The first-start question for the graphics set and the aiming help. Once answered it hides
// itself at every scene start and lets the fade and the ambient sound start at once.
class GraphicsQuestion : public engine::Component {
  public:
    engine::Handle<engine::Object> poolSound;

    void start() override;
    // Hides the question, brings the ambient sound and starts the fade.
    void close();

    static void describe(engine::TypeBuilder<GraphicsQuestion>& t);
};

// The question's rows and its "Continue" (form P; the target is its "Switch" when it has one).
class GraphicsButtons : public PushButton {
  public:
    engine::Handle<engine::Object> graphicsOBJ;

    static void describe(engine::TypeBuilder<GraphicsButtons>& t);

  protected:
    Form form() const override { return Form::P; }
    engine::Object& target() override;
    void onAction() override;
};

}  // namespace game
