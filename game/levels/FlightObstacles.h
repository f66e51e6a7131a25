#pragma once

// The obstacles that award their level's star the moment the body reaches them.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// Smashed by flying through it; awards also after a crash.
class CrateCollider : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> victoryMenu;

    static void describe(engine::TypeBuilder<CrateCollider>& t);
    void onTriggerEnter(engine::Component& other) override;
};

// Awards nothing once the dive has ended in a crash, and then stays armed.
class DuckTrigger : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> victoryMenu;

    static void describe(engine::TypeBuilder<DuckTrigger>& t);
    void onTriggerEnter(engine::Component& other) override;
};

// The street lantern: its first solid contact in the scene decides.
class StreetCollider : public engine::Component {
  public:
    engine::Handle<engine::Object> victoryMenu;
    bool hitLatern = false;

    static void describe(engine::TypeBuilder<StreetCollider>& t);
    void onCollisionEnter(const engine::Collision& collision) override;
};

class IceCreamCollider : public engine::Component {
  public:
    engine::Handle<engine::Object> victoryMenu;
    bool hitIceCream = false;

    static void describe(engine::TypeBuilder<IceCreamCollider>& t);
    void onCollisionEnter(const engine::Collision& collision) override;
};

class WreckingCollision : public engine::Component {
  public:
    bool gotHit = false;
    engine::Handle<engine::Object> victoryMenu;

    static void describe(engine::TypeBuilder<WreckingCollision>& t);
    void onCollisionEnter(const engine::Collision& collision) override;
};

// The wrecking ball's swoosh, called by an event of its swing.
class WreckingWoosh : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<WreckingWoosh>& t);
    void onPlayWoosh();
};

}  // namespace game
