/*
 * Registration gives each component a state owned by the world, with a plain pointer to it kept in
 * the component or, for joints, in the state alone. Adding and removing mostly set flags and queue
 * colliders, which the next step works through. Removal also has to clear each plain pointer to a
 * state before that state is freed.
 */
#include "engine/physics/WorldImpl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldMath.h"

namespace engine::physics {

// Components join and leave the world here; Bullet objects are made at the next step.

void WorldImpl::addBody(RigidBody& body) {
    if (body.state_) return;
    auto s = std::make_unique<BodyState>();
    s->body = &body;
    s->id = nextId_++;
    s->proxy.body = s.get();
    body.state_ = s.get();
    bodies_.push_back(std::move(s));
    // Colliders at or below the object may now have this body as their nearest, so they are looked
    // at again.
    for (Collider* c : body.object().getComponentsInChildren<Collider>())
        if (c->state_) queueAttach(*c->state_);
    attachDirty_ = true;
    linksDirty_ = true;
}

void WorldImpl::removeBody(RigidBody& body) {
    BodyState* s = body.state_;
    if (!s) return;
    // Read before the Bullet body goes; a velocity set by code but not yet applied is kept
    // instead.
    if (s->rb) {
        // Keep its motion for when it comes back.
        if (!body.newVelocity_) body.velocity_ = toGlm(s->rb->getLinearVelocity());
        if (!body.newAngularVelocity_) body.angularVelocity_ = toGlm(s->rb->getAngularVelocity());
    }
    takeOut(*s);
    for (ColliderState* c : s->attached) {
        queueAttach(*c);
        removeObject(*c);
        c->owner = nullptr;
        c->built = false;
        c->child = -1;
    }
    // Colliders that find no other body above them become static and have to be built as such.
    staticsUnbuilt_ = true;
    for (auto& j : joints_) {
        if (j->a == s) j->a = nullptr;
        if (j->b == s) j->b = nullptr;
    }
    // updateLinks reads the ids of the old links when it sorts them, so no list may still name the
    // freed body.
    for (auto& other : bodies_) eraseOne(other->linked, s);
    eraseOne(writeOrder_, s);
    body.state_ = nullptr;
    eraseOwned(bodies_, s);
    attachDirty_ = true;
    linksDirty_ = true;
}

void WorldImpl::addCollider(Collider& collider) {
    if (collider.state_) return;
    auto s = std::make_unique<ColliderState>();
    s->collider = &collider;
    s->id = nextId_++;
    s->proxy.collider = s.get();
    collider.state_ = s.get();
    // The slot is the index the state gets from the push below; removeCollider finds it by this.
    s->slot = colliders_.size();
    queueAttach(*s);
    colliders_.push_back(std::move(s));
    attachDirty_ = true;
    staticsUnbuilt_ = true;
}

void WorldImpl::reparented(ColliderState& c) {
    if (attachAll_) return;
    queueAttach(c);
}

void WorldImpl::queueAttach(ColliderState& c) {
    if (attachAll_ || c.queued) return;
    c.queued = true;
    c.attachSlot = toAttach_.size();
    toAttach_.push_back(&c);
}

void WorldImpl::dropLeaving() {
    if (leaving_.empty()) return;
    std::sort(leaving_.begin(), leaving_.end(),
              [](const Leaving& a, const Leaving& b) { return a.id > b.id; });
    // Bullet lets go of each object before clear frees it and its shape.
    for (Leaving& l : leaving_) world_.removeCollisionObject(l.object.get());
    leaving_.clear();
}

void WorldImpl::compactColliders() {
    if (colliderHoles_ == 0) return;
    std::erase(colliders_, nullptr);
    // With slot 1 empty, the collider in slot 2 moves to 1, so the slots are numbered anew.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
    colliderHoles_ = 0;
}

void WorldImpl::removeCollider(Collider& collider) {
    ColliderState* s = collider.state_;
    if (!s) return;
    if (!s->owner && s->built) stopWatching(*s);
    if (s->touched) eraseOne(touched_, s);
    // The entry is emptied, not erased, since the other queued colliders hold their own index into
    // the list.
    if (s->queued) toAttach_[s->attachSlot] = nullptr;
    if (!s->owner && s->object) {
        s->object->setUserPointer(nullptr);  // no pair looks at it any more
        // The shape goes along because the object still uses it until Bullet drops both.
        // removeObject then finds no object left to take out.
        leaving_.push_back({s->id, std::move(s->object), std::move(s->shape)});
    }
    removeObject(*s);
    if (BodyState* b = s->owner) {
        eraseOne(b->attached, s);
        if (s->child >= 0) {
            // Its shape is part of the body's compound: keep the body out until rebuilt.
            takeOut(*b);
            b->children.clear();
        }
        b->dirty = true;
    }
    collider.state_ = nullptr;
    // Frees the state, so it comes after the last use of it; the hole keeps the other slots valid.
    colliders_[s->slot].reset();
    ++colliderHoles_;
}

void WorldImpl::addJoint(CharacterJoint& joint) {
    auto s = std::make_unique<JointState>();
    s->joint = &joint;
    joints_.push_back(std::move(s));
    linksDirty_ = true;
}

void WorldImpl::removeJoint(CharacterJoint& joint) {
    auto it =
        std::find_if(joints_.begin(), joints_.end(), [&](auto& j) { return j->joint == &joint; });
    if (it == joints_.end()) return;
    // Bullet must drop its pointer before erase frees the constraint.
    if ((*it)->constraint) world_.removeConstraint((*it)->constraint.get());
    joints_.erase(it);
    linksDirty_ = true;
}

}  // namespace engine::physics
