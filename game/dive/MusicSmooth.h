#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// Keeps the first music object for the whole run; a copy that a later scene load brings removes
// itself. The music states "MusicOn" and "MusicOff" are played on the object's animator.
class MusicSmooth : public engine::Component {
  public:
    // A music object is already kept for the run.
    static inline bool isActive = false;

    static void resetStatics() { isActive = false; }

    void awake() override;
    void start() override;

  private:
    void removeCopy();
};

}  // namespace game
