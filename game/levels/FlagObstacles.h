#pragma once

// The obstacles that set a goal flag for the level's check, and the cones it counts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// Sets the goal flag that its type's row of the obstacle table names for the active scene.
class FlagSetter : public engine::Component {
  public:
    engine::Handle<engine::Object> victoryMenu;

    void onTriggerEnter(engine::Component& other) override;

  protected:
    template <class C>
    static void describeSetter(engine::TypeBuilder<C>& t) {
        t.field("victoryMenu", &FlagSetter::victoryMenu);
    }
    // The type's name in the obstacle table ("PipeTrigger").
    virtual const char* setterName() const = 0;
};

#define DIVER_FLAG_SETTER(Name)                                                   \
    class Name : public FlagSetter {                                              \
      public:                                                                     \
        static void describe(engine::TypeBuilder<Name>& t) { describeSetter(t); } \
                                                                                  \
      protected:                                                                  \
        const char* setterName() const override { return #Name; }                 \
    }

DIVER_FLAG_SETTER(DonutTrigger);
DIVER_FLAG_SETTER(PipeTrigger);
DIVER_FLAG_SETTER(TrashTrigger);
DIVER_FLAG_SETTER(TrashCollider);
DIVER_FLAG_SETTER(BasketCollider);
DIVER_FLAG_SETTER(TireTrigger);

#undef DIVER_FLAG_SETTER

// The barrel has one home: it always writes the goal of "Western17".
class BarellTrigger : public engine::Component {
  public:
    engine::Handle<engine::Object> victoryMenu;

    static void describe(engine::TypeBuilder<BarellTrigger>& t);
    void onTriggerEnter(engine::Component& other) override;
};

// Counts itself once when it first touches anything not tagged "Collision".
class ConeCollision : public engine::Component {
  public:
    bool gotHit = false;
    engine::Handle<engine::Object> victoryMenu;
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<ConeCollision>& t);
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
