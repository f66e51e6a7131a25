/*
 * Runs Bullet's per-step passes over a cached list of the objects that can move. Adding or
 * removing an object marks the list stale, and the next moving() call builds it again. Within a
 * step the island manager first numbers the listed objects and later reads the merged islands back
 * by the same numbering, so the list must not change between those two passes.
 */
#include "engine/physics/StepWorld.h"

#include <new>

namespace engine::physics {

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // Bullet made its own island manager; ours takes its place and is freed with us.
    if (m_ownsIslandManager) {
        // Bullet makes the manager by placement new in btAlignedAlloc memory, so a plain delete
        // would not match.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = &islands_;
    // islands_ is a member and is gone before the base destructor runs, which therefore must not
    // free it.
    m_ownsIslandManager = false;
}

StepWorld::~StepWorld() = default;

bool StepWorld::isStill(const btCollisionObject& o) {
    return o.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT &&
           (o.getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT);
}

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (isStill(*object)) {
        // What Bullet's island pass writes into a static object every step.
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1.));
    }
    movingStale_ = true;
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    movingStale_ = true;
}

// Bullet's removeRigidBody does not go through the virtual removeCollisionObject, so the list is
// marked stale here too.
void StepWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    movingStale_ = true;
}

// isStill is asked only during a rebuild, so an object needs its static flag before it is added.
const std::vector<btCollisionObject*>& StepWorld::moving() {
    if (movingStale_) {
        moving_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (!isStill(*m_collisionObjects[i])) moving_.push_back(m_collisionObjects[i]);
        movingStale_ = false;
    }
    return moving_;
}

void StepWorld::updateAabbs() {
    // A static object sleeps (it is never woken), so Bullet would skip it here too.
    for (btCollisionObject* o : moving())
        if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : moving()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void StepWorld::createPredictiveContacts(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous) {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            const btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
            const btScalar threshold = body.getCcdSquareMotionThreshold();
            const btScalar squareMotion = (body.getInterpolationWorldTransform().getOrigin() -
                                           body.getWorldTransform().getOrigin())
                                              .length2();
            // With a threshold of 0.5, a move of 0.6 gives 0.36 against 0.25 and hands the whole
            // pass to Bullet; a move of 0.4 gives 0.16 and does not. A threshold of 0 means the
            // body is never swept.
            if (threshold && threshold < squareMotion) {
                btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
                return;
            }
        }
    }
    // Contacts predicted in the last step must still go, or the solver would see them again.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(btScalar(1.));
}

void MovingIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    int index = 0;
    for (btCollisionObject* o : world_.moving()) {
        // Kinematic objects take no number: A, kinematic K, B get tags 0 and 1 for A and B, and
        // the union-find holds two elements.
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void MovingIslands::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (btCollisionObject* o : world_.moving()) {
        if (!o->isStaticOrKinematicObject()) {
            // Touching objects share a root and so a tag. With a static object first in the
            // world's array, then A, A is element 0 here but array index 1.
            o->setIslandTag(getUnionFind().find(index));
            // Where the island pass finds the object again in the world's array.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace engine::physics
