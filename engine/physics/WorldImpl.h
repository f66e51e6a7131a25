#pragma once

// The Bullet world behind PhysicsWorld, and the bookkeeping between it and the components.

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/StepWorld.h"

namespace engine {

class RigidBody;
class Collider;
class CharacterJoint;
class Transform;

namespace physics {

// Decides in the broad phase which objects may meet at all.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Runs the narrow phase only on pairs whose layers meet. The layers are checked here and not in
// the pair filter: Bullet's order of pairs, and with it the solver's order, then stays what it
// was before layers existed, so ragdolls fall exactly as they did.
struct LayerDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Watches the transforms of the built static colliders, so an untouched one is never looked at.
class WorldImpl : TransformWatcher {
  public:
    static constexpr float gravity = -9.81f;

    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(CharacterJoint& joint);
    void removeJoint(CharacterJoint& joint);

    // A collider's trigger flag or layer was set.
    void touch(ColliderState& c);
    // A collider's object or one above it has a new parent: it may belong to another body now,
    // looked at with the next reattachment.
    void reparented(ColliderState& c);

    void setLayers(const CollisionLayers& layers);
    const CollisionLayers& layers() const { return layers_; }

    // Takes the components' changes, simulates dt, writes poses back, returns the new contacts.
    // Static colliders are looked at only when other code may have run since the last step, and
    // then only the ones touched or moved since they were last looked at.
    std::vector<ContactEvent> step(float dt, bool lookAtStatics = true);

  private:
    // Before a step.
    void reattach();
    void attach(ColliderState& c);            // to the nearest body on its object or above, if any
    bool checkColliders(bool lookAtStatics);  // true when colliders changed bodies
    void checkStatics();
    void transformMoved(Transform& transform) override;
    void stopWatching(const ColliderState& leaving);
    void rebuildBody(BodyState& b);
    void buildStatic(ColliderState& c);
    void applySettings(BodyState& b, bool force = false);
    void updateLinks();
    void syncJoints();
    void buildJoint(JointState& j);
    void drivePoses();
    void applyPending();
    // Triggers of bodies to their bodies' poses; after the step, of the bodies it moved only.
    void placeAttached(bool afterStep = false);
    // After a step.
    void writeBack();
    void sweep();
    // The bodies' poses at the start of the step, before the sweep moves its start on.
    void keepStepStarts();
    // Enter events in the order the shapes met within the step (stable for equal times).
    void orderByImpact(std::vector<ContactEvent>& events) const;

    // Lets Bullet go of the static objects taken out since the last step.
    void dropLeaving();
    // Notes a collider for the next reattachment, once.
    void queueAttach(ColliderState& c);
    // Closes the holes removed colliders left in colliders_, keeping the order.
    void compactColliders();

    void takeLayer(ColliderState& c);
    bool buildShapeOf(ColliderState& c, const glm::vec3& scale);
    void removeObject(ColliderState& c);
    void takeOut(BodyState& b);  // the body, its own collision objects and its joints
    void putIn(BodyState& b);
    void dropJointsOf(const BodyState& b);
    btTransform objectPose(const BodyState& b) const;  // object frame from its transform

    PairFilter filter_;  // before the world, which refers to it until the end
    static btDefaultCollisionConstructionInfo poolSizes();
    btDefaultCollisionConfiguration config_{poolSizes()};
    LayerDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    StepWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

    CollisionLayers layers_;
    std::vector<std::unique_ptr<BodyState>> bodies_;  // in registration order
    // In registration order; a removed one leaves a hole until the next step closes it.
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    size_t colliderHoles_ = 0;
    std::vector<std::unique_ptr<JointState>> joints_;
    std::vector<BodyState*> writeOrder_;  // parents before children
    uint64_t nextId_ = 1;
    bool attachDirty_ = true;
    // What the next reattach looks at: the colliders noted (null where one was removed since), or
    // all of them.
    std::vector<ColliderState*> toAttach_;
    bool attachAll_ = true;
    std::vector<ColliderState*> touched_;  // built statics moved or set since the last look
    // Static objects of colliders removed since the last step, with their shapes. Bullet lets
    // them go together at the next step, newest first: its tree of resting objects takes a level's
    // scenery down fastest in that order, where oldest first walks most of the tree every time.
    struct Leaving {
        uint64_t id = 0;
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<Shape> shape;
    };
    std::vector<Leaving> leaving_;
    bool staticsUnbuilt_ = true;  // some static collider may wait to be built
    bool linksDirty_ = true;
    Contacts contacts_;
};

}  // namespace physics
}  // namespace engine
