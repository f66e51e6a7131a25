/*
 * Turns the states of colliders and bodies into Bullet objects. A collider without an owner
 * becomes a static object of its own; a body's solid colliders merge into one btRigidBody, while
 * each of its triggers gets a separate object. WorldImpl::step calls rebuildBody for dirty bodies
 * and applySettings for the others. The seen values recorded here are what checkColliders and
 * checkStatics compare against later. Bullet holds raw pointers, so objects leave the world before
 * they or their shapes are freed.
 */
#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldMath.h"

namespace engine::physics {

// Making and remaking the Bullet objects of bodies and static colliders.

bool WorldImpl::buildShapeOf(ColliderState& c, const glm::vec3& scale) {
    std::string problem;
    c.shape = c.collider->buildShape(scale, problem);
    if (c.shape) return true;
    reportProblem(*c.collider, problem + "; the collider is left out");
    return false;
}

void WorldImpl::takeLayer(ColliderState& c) {
    const Collider& col = *c.collider;
    // The name is kept as written, even an unknown one, so the later comparison finds a change
    // only when the text changes and the report is not repeated every step.
    c.layerName = col.layer();
    c.layer = layers_.indexOf(col.layer());
    if (c.layer < 0) {
        reportProblem(col, "layer: unknown layer \"" + col.layer() + "\"; \"" +
                               layers_.names().front() + "\" is used");
        c.layer = 0;
    }
    // One bit per layer: index 3 gives 1 << 3 = 8.
    c.proxy.layers = 1u << c.layer;
    c.proxy.meets = layers_.meets(c.layer);
}

void WorldImpl::buildStatic(ColliderState& c) {
    // The old object points at the old shape, which buildShapeOf replaces, so it goes first.
    removeObject(c);
    Collider& col = *c.collider;
    const Transform& t = col.transform();
    c.seenPosition = t.transformPoint(col.shapeCenter());
    c.seenRotation = t.rotation();
    c.seenScale = t.lossyScale();
    c.seenVersion = t.version();
    c.local = toBt(c.seenPosition, c.seenRotation);
    c.trigger = col.isTrigger();
    takeLayer(c);
    // Set before the shape is tried: a collider whose shape fails stays without an object and is
    // not tried again until something clears the flag, such as a new scale or layer.
    c.built = true;
    c.child = -1;
    col.transform().setWatcher(this);
    if (!buildShapeOf(c, c.seenScale)) return;
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape->shape.get());
    c.object->setWorldTransform(c.local);
    c.object->setUserPointer(&c.proxy);
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Asleep, it is skipped when Bullet refreshes bounds; checkStatics updates them itself when
    // the collider has moved.
    c.object->setActivationState(ISLAND_SLEEPING);
    c.proxy.body = nullptr;
    // Bullet's own group and mask let everything through; PairFilter and LayerDispatcher decide by
    // the layers in the proxies.
    world_.addCollisionObject(c.object.get(), everything, everything);
}

void WorldImpl::rebuildBody(BodyState& b) {
    // The body must be out of the world while the shapes it points at are replaced.
    takeOut(b);
    for (ColliderState* c : b.attached) {
        removeObject(*c);
        c->child = -1;
    }
    const Object& bodyObject = b.body->object();
    std::vector<ColliderState*> solids;
    for (ColliderState* c : b.attached) {
        Collider& col = *c->collider;
        glm::vec3 p(0.0f);
        glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
        relativePose(col.object(), bodyObject, col.shapeCenter(), p, r);
        c->seenPosition = p;
        c->seenRotation = r;
        c->seenScale = col.transform().lossyScale();
        c->local = toBt(p, r);
        c->trigger = col.isTrigger();
        takeLayer(*c);
        c->built = true;
        if (!buildShapeOf(*c, c->seenScale)) continue;
        if (c->trigger) continue;
        if (!c->shape->convex) {
            reportProblem(col, "a solid mesh cannot move with the rigid body on \"" +
                                   bodyObject.path() + "\"; the collider is left out");
            c->shape.reset();
            continue;
        }
        solids.push_back(c);
    }

    // Centre of mass and inertia from the solid shapes, each weighing by its volume. A body of
    // one shape uses it directly (Bullet sweeps only such bodies against fast tunnelling).
    btTransform principal = btTransform::getIdentity();
    // For a ball this is 2/5 of the squared radius per kilogram: 0.4 * 0.25 = 0.1.
    btVector3 unitInertia(0.1f, 0.1f, 0.1f);  // a ball of 0.5 m when there is nothing solid
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    b.children = solids;
    b.proxy.collider = nullptr;
    b.proxy.layers = 0;
    b.proxy.meets = 0;
    for (const ColliderState* c : solids) {
        // The body carries the union of its parts: solids on layers 1 and 3 give 2 | 8 = 10.
        b.proxy.layers |= c->proxy.layers;
        b.proxy.meets |= c->proxy.meets;
    }
    b.innerRadius = 0.0f;
    if (solids.size() == 1) {
        ColliderState* only = solids[0];
        // The collider's own frame serves as the centre-of-mass frame, so its pose in the body is
        // the identity.
        principal = only->local;
        only->shape->shape->calculateLocalInertia(1.0f, unitInertia);
        only->inBody = btTransform::getIdentity();
        only->child = 0;
        shape = only->shape->shape.get();
        b.proxy.collider = only;
    } else {
        float totalVolume = 0.0f;
        for (ColliderState* c : solids) totalVolume += c->shape->volume;
        if (totalVolume > 0.0f) {
            btCompoundShape measure(false);
            std::vector<btScalar> masses;
            for (ColliderState* c : solids) {
                measure.addChildShape(c->local, c->shape->shape.get());
                // The shares add up to 1, so the inertia is that of one kilogram: volumes 3 and 1
                // weigh 0.75 and 0.25.
                masses.push_back(c->shape->volume / totalVolume);
            }
            measure.calculatePrincipalAxisTransform(masses.data(), principal, unitInertia);
        }
        compound = std::make_unique<btCompoundShape>();
        // Bullet takes a body's origin as its centre of mass, so the children are re-expressed
        // around it.
        const btTransform toCentre = principal.inverse();
        for (size_t i = 0; i < solids.size(); ++i) {
            ColliderState* c = solids[i];
            // Must equal the shape's index in the compound, so both follow the order of solids.
            c->child = static_cast<int>(i);
            c->inBody = toCentre * c->local;
            compound->addChildShape(c->inBody, c->shape->shape.get());
        }
        shape = compound.get();
    }
    // Bullet reads an inertia of 0 as infinite, which would lock rotation about that axis.
    for (int i = 0; i < 3; ++i) unitInertia[i] = std::max(unitInertia[i], btScalar(1e-6));
    for (ColliderState* c : solids) {
        const float inner = c->shape->innerRadius;
        b.innerRadius = b.innerRadius == 0.0f ? inner : std::min(b.innerRadius, inner);
    }
    b.principal = principal;
    b.principalInverse = principal.inverse();
    b.unitInertia = unitInertia;

    // A rebuilt body keeps its btRigidBody and so its velocity; only a fresh one takes the
    // velocities stored in the component.
    const bool fresh = !b.rb;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b.proxy);
    } else {
        b.rb->setCollisionShape(shape);
    }
    b.compound.swap(compound);  // the old compound goes now that nothing points at it

    const btTransform pose = objectPose(b) * principal;
    b.rb->setCenterOfMassTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    // All three poses start equal, so the rebuild itself is not taken for motion.
    b.sweepFrom = pose;
    // Makes writeBack write the pose even for a sleeping body, and keeps drivePoses from comparing
    // with an outdated one.
    b.written = false;
    applySettings(b, true);
    if (fresh && !b.kinematic) {
        b.rb->setLinearVelocity(toBt(b.body->velocity_));
        b.rb->setAngularVelocity(toBt(b.body->angularVelocity_));
    }

    // Triggers follow the body as objects of their own, so they can overlap without pushing.
    const btTransform objectFrame = objectPose(b);
    for (ColliderState* c : b.attached) {
        if (!c->trigger || !c->shape) continue;
        c->object = std::make_unique<btCollisionObject>();
        c->object->setCollisionShape(c->shape->shape.get());
        // local is relative to the object, not to the centre of mass, so principal plays no part
        // here.
        c->object->setWorldTransform(objectFrame * c->local);
        c->object->setUserPointer(&c->proxy);
        c->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Kept active so that Bullet refreshes its bounds as placeAttached moves it.
        c->object->forceActivationState(DISABLE_DEACTIVATION);
        c->proxy.body = &b;
        world_.addCollisionObject(c->object.get(), everything, everything);
    }
    b.dirty = false;
}

// Each setting is compared with the value last applied, so an unchanged body costs only
// comparisons; force applies them all. It needs unitInertia and innerRadius to be up to date.
void WorldImpl::applySettings(BodyState& b, bool force) {
    RigidBody& r = *b.body;
    btRigidBody& rb = *b.rb;
    const bool kinematic = r.isKinematic;
    if ((force || r.mass != b.mass) && !(r.mass > 0.0f))
        std::cerr << "physics: " << r.object().path() << ": RigidBody: mass: " << r.mass
                  << " is not above 0; 0.001 is used\n";
    const float mass = r.mass > 0.0f ? r.mass : 0.001f;
    const bool readd = force || kinematic != b.kinematic || !b.inWorld;
    // Bullet sorts a body as static or not when it is added, and zero mass marks it static, so the
    // switch is made outside the world.
    if (readd) takeOut(b);
    if (force || kinematic != b.kinematic || r.mass != b.mass) {
        if (kinematic) {
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(mass, b.unitInertia * mass);
        }
        // setMassProps changes only the local inertia; this brings the world-space one into line.
        rb.updateInertiaTensor();
        if (!force && kinematic != b.kinematic) {
            // A body let go starts at rest; one taken over starts from where it is.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
        }
        b.kinematic = kinematic;
        // The raw value is stored, not the corrected one, so a mass of 0 is reported once and not
        // at every step.
        b.mass = r.mass;
    }
    if (force || r.useGravity != b.gravity) {
        // Without this flag, adding the body to the world would overwrite its gravity with the
        // world's.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(r.useGravity ? btVector3(0, gravity, 0) : btVector3(0, 0, 0));
        b.gravity = r.useGravity;
    }
    if (force || r.drag != b.drag || r.angularDrag != b.angularDrag) {
        rb.setDamping(dampingOf(r.drag), dampingOf(r.angularDrag));
        b.drag = r.drag;
        b.angularDrag = r.angularDrag;
    }
    if (readd) {
        // Fast bodies sweep their centre, so they stop at thin solid walls.
        const float radius = kinematic ? 0.0f : b.innerRadius;
        // With radius 0.5, a centre moving more than 0.5 in a step sweeps a ball of 0.4. Radius 0
        // turns sweeping off.
        rb.setCcdMotionThreshold(radius);
        rb.setCcdSweptSphereRadius(radius * 0.8f);
        // Only resting scenery may sleep; every other body is simulated every step.
        const bool sleeper = r.startAsleep && !kinematic;
        // Forced, because setActivationState leaves DISABLE_DEACTIVATION in place. A sleeper
        // starts asleep only on its first joining; after a rebuild it comes back awake.
        rb.forceActivationState(!sleeper   ? DISABLE_DEACTIVATION
                                : b.joined ? ACTIVE_TAG
                                           : ISLAND_SLEEPING);
        putIn(b);
    }
}

void WorldImpl::putIn(BodyState& b) {
    if (b.inWorld) return;
    world_.addRigidBody(b.rb.get(), everything, everything);
    b.inWorld = true;
    b.joined = true;
}

void WorldImpl::takeOut(BodyState& b) {
    // Constraints refer to the btRigidBody, so they go before it does.
    dropJointsOf(b);
    if (!b.inWorld) return;
    world_.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void WorldImpl::dropJointsOf(const BodyState& b) {
    for (auto& j : joints_) {
        if ((j->a == &b || j->b == &b) && j->constraint) {
            world_.removeConstraint(j->constraint.get());
            // Only the constraint goes; the entry stays in joints_.
            j->constraint.reset();
        }
    }
}

void WorldImpl::removeObject(ColliderState& c) {
    if (!c.object) return;
    world_.removeCollisionObject(c.object.get());
    c.object.reset();
}

// The pose of the object, without its scale; callers multiply by principal to get the
// centre-of-mass pose Bullet works with.
btTransform WorldImpl::objectPose(const BodyState& b) const {
    const Transform& t = b.body->transform();
    return toBt(t.position(), t.rotation());
}

}  // namespace engine::physics
