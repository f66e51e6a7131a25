#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// At every menu start: shows the consent screen while the question is open, otherwise wakes the
// ads holder.
class GDPRActivator : public engine::Component {
  public:
    // The consent screen, inactive in the scene.
    engine::Handle<engine::Object> gdprOBJ;
    // The ads holder's object. It comes from the launch scene and is kept for the run, so it is
    // looked up when the menu starts rather than named in the scene.
    engine::Handle<engine::Object> adOBJ;

    // True: the consent screen shows when "Menu" starts. False at launch.
    static bool showGDPR;

    static void resetStatics() { showGDPR = false; }
    static void describe(engine::TypeBuilder<GDPRActivator>& t);

    void awake() override;
};

}  // namespace game
