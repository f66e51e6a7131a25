#pragma once

// Bullet's dynamics world with its per-step walks over every collision object cut down to the
// objects that can move: a static collider left alone costs nothing per step. Order and
// arithmetic stay Bullet's own, so a scene steps exactly as in the plain world.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics {

class StepWorld;

// Island bookkeeping over the moving objects only. Static objects keep the marks Bullet gives
// them every step (no island, no solver body), set once when they join.
class MovingIslands : public btSimulationIslandManager {
  public:
    explicit MovingIslands(StepWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

  private:
    StepWorld& world_;
};

class StepWorld : public btDiscreteDynamicsWorld {
  public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
              btConstraintSolver* solver, btCollisionConfiguration* config);
    ~StepWorld() override;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

    // Every object but the static colliders, in the world's own order.
    const std::vector<btCollisionObject*>& moving();

  protected:
    void saveKinematicState(btScalar timeStep) override;
    // Bullet predicts every body's pose here once more, the same pose the step has just put in
    // its interpolation transform, only to find which bodies move far enough to sweep. Most steps
    // none does, and then nothing but their hit fractions changes.
    void createPredictiveContacts(btScalar timeStep) override;

  private:
    // A plain collision object marked static: it never moves with the simulation.
    static bool isStill(const btCollisionObject& o);

    MovingIslands islands_{*this};
    std::vector<btCollisionObject*> moving_;
    bool movingStale_ = true;
};

}  // namespace engine::physics
