#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A click on this object calls a method of a component elsewhere with this object as its
// argument, the way list tiles report which tile was clicked. The method is one that the
// component's type declares as taking an object (TypeBuilder::method with an Object&).
class ClickBinding : public Component {
  public:
    Handle<Object> target;  // the object whose component is called
    std::string component;  // its registered type name
    std::string method;

    unsigned pointerEvents() const override { return PointerEvent::Click; }
    void onPointerClick(const PointerEvent& event) override;

    // Why the binding cannot be called, as "field: reason"; empty when it can.
    std::string problem() const;

    static void describe(TypeBuilder<ClickBinding>& t);

  private:
    // The component and method the click reaches; nullptr when the binding is broken.
    Component* receiver(const std::function<void(Component&, Object&)>** call) const;
};

}  // namespace engine
