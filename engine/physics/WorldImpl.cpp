#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldMath.h"

namespace engine::physics {

namespace {

// A layer name against the one built with: the lengths decide almost always, without a call.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && mayTouch(*a, *b);
}

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    const Proxy* pa = proxyOf(a);
    const Proxy* pb = proxyOf(b);
    return pa && pb && layersMeet(*pa, *pb) && btCollisionDispatcher::needsCollision(a, b);
}

// Bullet's default pools take 4 MB up front for 4096 manifolds and pair algorithms; a level meets a
// few dozen at a time, and past the pools Bullet allocates as it goes.
btDefaultCollisionConstructionInfo WorldImpl::poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

WorldImpl::WorldImpl() {
    world_.setGravity(btVector3(0, gravity, 0));
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    dispatcher_.setNearCallback(&Contacts::narrowPhase);
    // Static objects sleep; the ones that code moves get their bounds refreshed when moved.
    world_.setForceUpdateAllAabbs(false);
    // After an object comes to rest, Bullet tidies its tree of resting objects for a while, by a
    // pass per hundred of them each step. Below a hundred that is one pass anyway; one pass it
    // stays, however much scenery a level has.
    broadphase_.m_fupdates = 0;
}

WorldImpl::~WorldImpl() {
    for (auto& j : joints_) {
        if (j->constraint) world_.removeConstraint(j->constraint.get());
        j->joint->world_ = nullptr;
        j->joint->registered_ = false;
    }
    dropLeaving();
    compactColliders();
    for (auto& c : colliders_) {
        removeObject(*c);
        Transform& t = c->collider->transform();
        if (t.watcher() == this) t.setWatcher(nullptr);
        c->collider->state_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_.removeRigidBody(b->rb.get());
        b->body->state_ = nullptr;
        b->body->world_ = nullptr;
    }
}

void WorldImpl::setLayers(const CollisionLayers& layers) {
    layers_ = layers;
    staticsUnbuilt_ = true;
    compactColliders();
    for (auto& c : colliders_) {
        if (c->owner) {
            c->owner->dirty = true;
        } else {
            c->built = false;
        }
    }
}

std::vector<ContactEvent> WorldImpl::step(float dt, bool lookAtStatics) {
    dropLeaving();
    compactColliders();
    if (attachDirty_) {
        reattach();
        lookAtStatics = true;
    }
    if (checkColliders(lookAtStatics)) lookAtStatics = true;
    for (auto& b : bodies_) {
        if (b->dirty) {
            rebuildBody(*b);
        } else {
            applySettings(*b);
        }
    }
    if (lookAtStatics && staticsUnbuilt_) {
        for (auto& c : colliders_)
            if (!c->owner && !c->built) buildStatic(*c);
        staticsUnbuilt_ = false;
    }
    drivePoses();
    syncJoints();
    applyPending();
    placeAttached();

    world_.stepSimulation(dt, 0, dt);

    writeBack();
    // Their bounds follow in the sweep's look at the broad phase, or at the next step.
    placeAttached(true);
    contacts_.beginStep();
    contacts_.addManifolds(dispatcher_);
    keepStepStarts();
    sweep();
    std::vector<ContactEvent> events = contacts_.finishStep();
    orderByImpact(events);
    return events;
}

void WorldImpl::reattach() {
    staticsUnbuilt_ = true;
    std::erase(toAttach_, nullptr);
    for (ColliderState* c : toAttach_) c->queued = false;
    if (attachAll_) {
        for (auto& cp : colliders_) attach(*cp);
    } else {
        // Only the colliders noted as they, a body or a parent above them came or went can
        // belong to another body now; they are taken in registration order all the same.
        std::sort(toAttach_.begin(), toAttach_.end(),
                  [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
        for (ColliderState* c : toAttach_) attach(*c);
    }
    toAttach_.clear();
    attachAll_ = false;
    writeOrder_.clear();
    for (auto& b : bodies_) {
        b->depth = depthOf(b->body->object());
        writeOrder_.push_back(b.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyState* x, const BodyState* y) { return x->depth < y->depth; });
    attachDirty_ = false;
}

void WorldImpl::attach(ColliderState& c) {
    BodyState* owner = nullptr;
    for (Object* o = &c.collider->object(); o && !owner; o = o->parent()) {
        RigidBody* rb = o->getComponent<RigidBody>();
        if (rb && rb->state_) owner = rb->state_;
    }
    if (owner == c.owner) return;
    if (!c.owner && c.built) stopWatching(c);
    removeObject(c);
    if (BodyState* old = c.owner) {
        eraseOne(old->attached, &c);
        if (c.child >= 0) {
            takeOut(*old);
            old->children.clear();
        }
        old->dirty = true;
    }
    c.owner = owner;
    c.built = false;
    c.child = -1;
    if (owner) {
        auto at = std::find_if(owner->attached.begin(), owner->attached.end(),
                               [&](ColliderState* x) { return x->id > c.id; });
        owner->attached.insert(at, &c);
        owner->dirty = true;
    }
}

bool WorldImpl::checkColliders(bool lookAtStatics) {
    bool moved = false;
    for (auto& bp : bodies_)
        for (ColliderState* cp : bp->attached) {
            ColliderState& c = *cp;
            Collider& col = *c.collider;
            if (!c.built || c.owner->dirty) continue;
            if (col.isTrigger() != c.trigger || !sameText(col.layer(), c.layerName)) {
                c.owner->dirty = true;
                continue;
            }
            glm::vec3 p;
            glm::quat r;
            if (!relativePose(col.object(), c.owner->body->object(), col.shapeCenter(), p, r)) {
                moved = true;  // reparented away from its body
                continue;
            }
            if (p != c.seenPosition || r != c.seenRotation ||
                col.transform().lossyScale() != c.seenScale)
                c.owner->dirty = true;
        }
    if (lookAtStatics) checkStatics();
    if (moved) {
        attachAll_ = true;
        reattach();
    }
    return moved;
}

void WorldImpl::touch(ColliderState& c) {
    if (c.owner || !c.built || c.touched) return;
    c.touched = true;
    touched_.push_back(&c);
}

void WorldImpl::transformMoved(Transform& transform) {
    for (auto& comp : transform.object().components())
        if (auto* col = dynamic_cast<Collider*>(comp.get()); col && col->state_)
            touch(*col->state_);
}

void WorldImpl::stopWatching(const ColliderState& leaving) {
    Transform& t = leaving.collider->transform();
    if (t.watcher() != this) return;
    for (auto& comp : t.object().components()) {
        auto* col = dynamic_cast<Collider*>(comp.get());
        const ColliderState* s = col ? col->state_ : nullptr;
        if (s && s != &leaving && !s->owner && s->built) return;
    }
    t.setWatcher(nullptr);
}

void WorldImpl::checkStatics() {
    // In registration order, so Bullet's static tree changes the same way on every run.
    std::sort(touched_.begin(), touched_.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    for (ColliderState* cp : touched_) {
        ColliderState& c = *cp;
        c.touched = false;
        if (c.owner || !c.built) continue;
        const Collider& col = *c.collider;
        if (col.isTrigger() != c.trigger || !sameText(col.layer(), c.layerName)) {
            c.built = false;
            staticsUnbuilt_ = true;
            continue;
        }
        const Transform& t = col.transform();
        if (t.version() == c.seenVersion) continue;
        c.seenVersion = t.version();
        if (t.lossyScale() != c.seenScale) {
            c.built = false;
            staticsUnbuilt_ = true;
            continue;
        }
        const glm::vec3 p = t.transformPoint(col.shapeCenter());
        const glm::quat r = t.rotation();
        if (p == c.seenPosition && r == c.seenRotation) continue;
        c.seenPosition = p;
        c.seenRotation = r;
        c.local = toBt(p, r);
        if (c.object) {
            c.object->setWorldTransform(c.local);
            world_.updateSingleAabb(c.object.get());
        }
    }
    touched_.clear();
}

void WorldImpl::drivePoses() {
    for (auto& bp : bodies_) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        if (b.kinematic) {
            b.rb->setCenterOfMassTransform(objectPose(b) * b.principal);
        } else if (b.written) {
            const Transform& t = b.body->transform();
            if (t.position() == b.writtenPosition && t.rotation() == b.writtenRotation) continue;
            // Code moved or turned it: it jumps there and keeps its velocity.
            const btTransform pose = objectPose(b) * b.principal;
            if (!b.rb->isActive()) b.rb->activate();
            b.rb->setCenterOfMassTransform(pose);
            b.sweepFrom = pose;
        }
    }
}

void WorldImpl::applyPending() {
    for (auto& bp : bodies_) {
        BodyState& b = *bp;
        RigidBody& r = *b.body;
        if (b.inWorld && !b.kinematic) {
            btRigidBody& rb = *b.rb;
            const bool pushed = r.newVelocity_ || r.newAngularVelocity_ ||
                                r.force_ != glm::vec3(0.0f) || r.impulse_ != glm::vec3(0.0f);
            if (pushed && !rb.isActive()) rb.activate();
            if (r.newVelocity_) rb.setLinearVelocity(toBt(*r.newVelocity_));
            if (r.newAngularVelocity_) rb.setAngularVelocity(toBt(*r.newAngularVelocity_));
            if (r.force_ != glm::vec3(0.0f)) rb.applyCentralForce(toBt(r.force_));
            if (r.impulse_ != glm::vec3(0.0f)) rb.applyCentralImpulse(toBt(r.impulse_));
            b.velocityBefore = rb.getLinearVelocity();
        }
        r.newVelocity_.reset();
        r.newAngularVelocity_.reset();
        r.force_ = glm::vec3(0.0f);
        r.impulse_ = glm::vec3(0.0f);
    }
}

void WorldImpl::placeAttached(bool afterStep) {
    for (auto& bp : bodies_) {
        BodyState& b = *bp;
        // A step never moves a kinematic body: its triggers are where they were put before it.
        if (!b.inWorld || (afterStep && b.kinematic)) continue;
        // Most bodies carry no trigger: their frame is not worked out for nothing.
        btTransform objectFrame;
        bool framed = false;
        for (ColliderState* c : b.attached) {
            if (!c->object) continue;
            if (!framed) {
                objectFrame = b.rb->getWorldTransform() * b.principalInverse;
                framed = true;
            }
            c->object->setWorldTransform(objectFrame * c->local);
        }
    }
}

void WorldImpl::writeBack() {
    for (BodyState* b : writeOrder_) {
        if (!b->inWorld || b->kinematic) continue;
        if (b->written && !b->rb->isActive()) continue;  // asleep: where it was written last
        const btTransform pose = b->rb->getWorldTransform() * b->principalInverse;
        Transform& t = b->body->transform();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
        b->written = true;
    }
}

}  // namespace engine::physics
