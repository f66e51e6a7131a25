#pragma once

// Bullet-side records of the physics world. Only the physics module's .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RigidBody;
class Collider;
class CharacterJoint;

namespace physics {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(toBt(q), toBt(p));
}

// A built collision shape of one collider, scaled by its object's scale.
struct Shape {
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles a mesh shape reads; outlives the shape
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;       // weight in the body's mass distribution; 0 for meshes
    float innerRadius = 0.0f;  // the smallest half size: how far it may move per step unswept
    float turnDisc = 0.0f;     // Bullet's angular motion disc, once a sweep has asked for it
    bool convex = true;
};

struct BodyState;
struct ColliderState;

// What a Bullet collision object stands for (its user pointer).
struct Proxy {
    BodyState* body = nullptr;          // the rigid body it moves with; null when static
    ColliderState* collider = nullptr;  // its only collider; null for a body of several
    uint32_t layers = 0;                // bits of the layers of its colliders
    uint32_t meets = 0;                 // bits of the layers those meet
};

struct ColliderState {
    Collider* collider = nullptr;
    uint64_t id = 0;             // registration order: stable, so contact order is repeatable
    BodyState* owner = nullptr;  // the rigid body it belongs to; null when static
    bool trigger = false;        // as built
    std::string layerName;       // as built
    int layer = 0;
    bool built = false;  // false: (re)build before the next step
    std::unique_ptr<Shape> shape;
    // Pose of the shape in the owner's object frame (unscaled), or in the world when static.
    btTransform local = btTransform::getIdentity();
    int child = -1;  // index among the owner's solid shapes, -1 when it has an object of its own
    btTransform inBody = btTransform::getIdentity();  // solid: pose in the body's mass frame
    // Triggers and static colliders have a collision object of their own.
    std::unique_ptr<btCollisionObject> object;
    Proxy proxy;
    // What the pose was built from, to notice when code moves or scales it.
    glm::vec3 seenPosition{0.0f};
    glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 seenScale{1.0f};
    uint64_t seenVersion = 0;  // of a static collider's transform: unchanged, nothing to look at
    bool touched = false;      // a static one waits in the world's list of what to look at
    size_t slot = 0;           // its place in the world's list of colliders
    bool queued = false;       // waits in the world's list of colliders to reattach, at attachSlot
    size_t attachSlot = 0;
};

struct BodyState {
    RigidBody* body = nullptr;
    uint64_t id = 0;
    int depth = 0;  // hierarchy depth, so poses are written parents first
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;           // when it has several solid shapes
    btTransform principal = btTransform::getIdentity();  // object frame -> centre of mass frame
    btTransform principalInverse = btTransform::getIdentity();  // kept: every step needs it
    btVector3 unitInertia{0.1f, 0.1f, 0.1f};                    // inertia of one kilogram
    float innerRadius = 0.0f;
    std::vector<ColliderState*> attached;  // every collider it carries, in registration order
    std::vector<ColliderState*> children;  // its solid colliders, by shape index
    std::vector<BodyState*> linked;        // bodies joined to it: they never touch it
    Proxy proxy;
    bool inWorld = false;
    bool joined = false;  // has been in the world: a body that starts asleep does so only then
    bool dirty = true;    // shape or attachment changed: rebuild before the next step
    // As applied to Bullet.
    bool kinematic = false;
    bool gravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // The pose last written to the transform; a difference means code moved the object.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool written = false;
    // Velocity going into the step, before contacts changed it: what a collision reports.
    btVector3 velocityBefore{0, 0, 0};
    // Centre of mass pose at the end of the last step: the start of this step's sweep.
    btTransform sweepFrom = btTransform::getIdentity();
    // Centre of mass pose at the start of the current step, for the order of its contacts.
    btTransform stepFrom = btTransform::getIdentity();
};

struct JointState {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyState* a = nullptr;  // the joint's own body
    BodyState* b = nullptr;  // the connected body; null for a point fixed in the world
    bool reported = false;   // its missing body has been reported
};

// Whether the layers of two collision objects meet.
inline bool layersMeet(const Proxy& a, const Proxy& b) {
    return (a.layers & b.meets) && (b.layers & a.meets);
}

// Whether two collision objects may touch at all, their layers aside: static colliders never meet
// each other, parts of one body never meet, and joined bodies never meet.
inline bool mayTouch(const Proxy& a, const Proxy& b) {
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (a.body && b.body) {
        for (const BodyState* l : a.body->linked)
            if (l == b.body) return false;
    }
    return true;
}

// Whether the layers of two colliders meet (the objects they sit in may hold others too).
inline bool layersMeet(const ColliderState& a, const ColliderState& b) {
    return (a.proxy.layers & b.proxy.meets) != 0;
}

inline const Proxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
}

// The collider a contact on object `p` belongs to; `index` is the compound child index.
inline ColliderState* colliderAt(const Proxy& p, int index) {
    if (p.collider) return p.collider;
    if (!p.body || index < 0 || index >= static_cast<int>(p.body->children.size())) return nullptr;
    return p.body->children[static_cast<size_t>(index)];
}

}  // namespace physics
}  // namespace engine
