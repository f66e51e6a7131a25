#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

class FlipController;
class VictoryMenu;

// On each trigger part of the diver's body: the first touch of the pool's water ends the dive as
// a water entry, a touch of an obstacle tagged "Collision" in flight ends it as a crash.
class TriggerRag : public engine::Component {
  public:
    engine::Handle<engine::Object> flipController;  // the dive control's object on the canvas
    engine::Handle<engine::Object> particleOBJ;     // the splash holder, child "WaterSplash"
    engine::Handle<engine::Object> playerOBJ;
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> poolOBJ;
    engine::Handle<engine::Object> trail1, trail2, trail3, trail4;

    // A body part has entered the water in this dive.
    static inline bool isWater = false;
    static void resetStatics() { isWater = false; }

    static void describe(engine::TypeBuilder<TriggerRag>& t);

    void onTriggerEnter(engine::Component& otherCollider) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // The entry popup.
    void onAnimateFlipUI();
    // 0 for a water entry, 1 for a crash.
    void playSplash(int splash);
    // Grows "WaterSplash" and its effects by value.
    void addSplashValue(float value);
    // Counts a water entry (colliderInt 0) and runs the level's goal check.
    void onCalcVictory(int colliderInt);

  private:
    void onContact(engine::Component& other);
    void waterEntry(engine::Component& pool);
    void crash();
    FlipController* control() const;
    VictoryMenu& result() const;
    engine::Object* sibling(const char* name) const;
    void stopTouches();
    void hideTrails();
    void removeSelf();
};

}  // namespace game
