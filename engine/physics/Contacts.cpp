#include "engine/physics/Contacts.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics {

namespace {

// Orders by the first id and then the second, so (2, 9) comes before (3, 1). Sorting, searching
// and the walk through previous_ must all use this same order.
bool byIds(uint64_t a1, uint64_t a2, uint64_t b1, uint64_t b2) {
    return a1 != b1 ? a1 < b1 : a2 < b2;
}

glm::vec3 velocityOf(const ColliderState& c) {
    const BodyState* b = c.owner;
    // A collider with no body in the world counts as standing still.
    if (!b || !b->rb || !b->inWorld) return glm::vec3(0.0f);
    // A kinematic body's velocity is its motion in this step; a dynamic one's is before impact.
    return toGlm(b->kinematic ? b->rb->getLinearVelocity() : b->velocityBefore);
}

// Empty when the body sits on the collider's own object, so that the object's components are not
// told twice.
Handle<Object> bodyObjectOf(const ColliderState& c) {
    if (!c.owner) return {};
    Object& bodyObject = c.owner->body->object();
    if (&bodyObject == &c.collider->object()) return {};
    return Handle<Object>(&bodyObject);
}

// Whether the broad-phase bounds of `inner` lie wholly inside the box shape of `outer`.
bool boundsInsideBox(const btCollisionObject& inner, const btCollisionObject& outer) {
    // The bounds enclose the inner shape, so if they fit in the box the shape does too.
    const btBroadphaseProxy& bounds = *inner.getBroadphaseHandle();
    const btVector3 centre = (bounds.m_aabbMin + bounds.m_aabbMax) * btScalar(0.5);
    const btVector3 half = (bounds.m_aabbMax - bounds.m_aabbMin) * btScalar(0.5);
    const btTransform& at = outer.getWorldTransform();
    const btMatrix3x3& turn = at.getBasis();
    // A vector times a matrix uses the transpose, which for a rotation is the inverse.
    const btVector3 local = (centre - at.getOrigin()) * turn;  // in the box's frame
    // These half extents leave out the margin and so are the smaller ones, which makes the test
    // stricter.
    const btVector3 box =
        static_cast<const btBoxShape*>(outer.getCollisionShape())->getHalfExtentsWithoutMargin();
    for (int i = 0; i < 3; ++i) {
        // The farthest the bounds reach along this box axis. Unturned, a centre offset of 0.2 and
        // a half side of 0.3 reach 0.5: inside a half extent of 0.6, but not inside one of exactly
        // 0.5.
        const btScalar reach = btFabs(local[i]) + btFabs(turn[0][i]) * half[0] +
                               btFabs(turn[1][i]) * half[1] + btFabs(turn[2][i]) * half[2];
        if (!(reach < box[i])) return false;
    }
    return true;
}

bool isBox(const btCollisionObject& o) {
    return o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// How far the bounds of `inner`'s shape lie from the box shape of `outer` along the box's
// farthest-apart axis: a distance the two shapes are at least apart, when positive.
btScalar gapToBox(const btCollisionObject& inner, const btCollisionObject& outer) {
    btVector3 low, high;
    inner.getCollisionShape()->getAabb(inner.getWorldTransform(), low, high);
    const btVector3 centre = (low + high) * btScalar(0.5);
    const btVector3 half = (high - low) * btScalar(0.5);
    const btTransform& at = outer.getWorldTransform();
    const btMatrix3x3& turn = at.getBasis();
    const btVector3 local = (centre - at.getOrigin()) * turn;
    const btVector3 box =
        static_cast<const btBoxShape*>(outer.getCollisionShape())->getHalfExtentsWithMargin();
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar near = btFabs(local[i]) - btFabs(turn[0][i]) * half[0] -
                              btFabs(turn[1][i]) * half[1] - btFabs(turn[2][i]) * half[2];
        gap = btMax(gap, near - box[i]);
    }
    return gap;
}

// Balls the shape holds, in its own frame: a sphere's or a box's about its centre, a capsule's at
// the middle and both ends of its core. False for other shapes.
bool heldBalls(const btCollisionShape& s, btVector3 (&at)[3], int& count, btScalar& radius) {
    at[0] = btVector3(0, 0, 0);
    count = 1;
    switch (s.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            radius = static_cast<const btSphereShape&>(s).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(s);
            radius = capsule.getRadius();
            at[1] = btVector3(0, 0, 0);
            at[1][capsule.getUpAxis()] = capsule.getHalfHeight();
            at[2] = -at[1];
            count = 3;
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            radius = half[half.minAxis()];
            return true;
        }
        default:
            return false;
    }
}

// Whether a ball that `inner` holds reaches a centimetre or more into the box shape of `outer`
// (its core box grown by its margin): then the two overlap, however far `inner` reaches out of
// the box, as a limb resting on the pool's floor reaches out of the water.
bool holdsOverlap(const btCollisionObject& inner, const btCollisionObject& outer) {
    btVector3 balls[3];
    int count = 0;
    btScalar radius = 0;
    if (!heldBalls(*inner.getCollisionShape(), balls, count, radius)) return false;
    const auto& box = *static_cast<const btBoxShape*>(outer.getCollisionShape());
    const btScalar reach = box.getMargin() + radius - btScalar(0.01);
    if (!(reach > 0)) return false;
    const btTransform& at = outer.getWorldTransform();
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    for (int b = 0; b < count; ++b) {
        const btVector3 local =
            (inner.getWorldTransform()(balls[b]) - at.getOrigin()) * at.getBasis();
        btScalar out2 = 0;  // the squared distance of the ball's centre from the core box
        for (int i = 0; i < 3; ++i) {
            const btScalar d = btMax(btFabs(local[i]) - core[i], btScalar(0));
            out2 += d * d;
        }
        if (out2 < reach * reach) return true;
    }
    return false;
}

bool insideBox(const btCollisionObject& inner, const btCollisionObject& outer) {
    return isBox(outer) && (boundsInsideBox(inner, outer) || holdsOverlap(inner, outer));
}

// Whether the narrow phase could only find the pair overlapping again: its one manifold holds a
// point inside, so the pair touched at the last step, and one convex shape now lies wholly
// inside the other's box or overlaps it for certain. No solver reads a manifold
// with a trigger in it, and the contacts read it only to know that the pair still touches.
bool staysInside(const btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) return false;
    if (!a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex()) return false;
    if (!insideBox(*a, *b) && !insideBox(*b, *a)) return false;
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != 1) return false;
    const btPersistentManifold& m = *manifolds[0];
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() < 0) return true;
    return false;
}

// Whether the narrow phase could only find the pair apart again: its one manifold holds no
// point, and along an axis of one's box the other's own bounds lie farther from that box than the
// manifold keeps points. It would run and change nothing, whatever the two are.
bool staysApart(const btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!isBox(*a) && !isBox(*b)) return false;
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != 1 || manifolds[0]->getNumContacts() != 0) return false;
    const btScalar keeps = manifolds[0]->getContactBreakingThreshold() + btScalar(0.001);
    return (isBox(*b) && gapToBox(*a, *b) > keeps) || (isBox(*a) && gapToBox(*b, *a) > keeps);
}

}  // namespace

void Contacts::narrowPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    // Most pairs are limbs of one diver, whose layers never meet: the dispatcher would refuse them.
    const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!a || !b || !layersMeet(*a, *b)) return;
    if (!staysInside(pair) && !staysApart(pair))
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void Contacts::add(ColliderState& c0, ColliderState& c1, float distance, const btVector3& point,
                   const btVector3& normalToward0) {
    ContactKind kind;
    if (c0.trigger || c1.trigger) {
        kind = ContactKind::Trigger;
    } else if ((c0.owner && !c0.owner->kinematic) || (c1.owner && !c1.owner->kinematic)) {
        kind = ContactKind::Collision;
    } else {
        return;  // two solid colliders with nothing dynamic between them
    }
    // The lower id goes first, so a pair has the same key whichever way round it was found. With
    // ids 7 and 4, c1 becomes p.a and the normal is turned to keep pointing toward p.a.
    const bool swap = c1.id < c0.id;
    Pair p;
    p.first = swap ? c1.id : c0.id;
    p.second = swap ? c0.id : c1.id;
    p.kind = kind;
    p.distance = distance;
    p.a = swap ? &c1 : &c0;
    p.b = swap ? &c0 : &c1;
    p.point = point;
    p.normal = swap ? -normalToward0 : normalToward0;
    current_.push_back(p);
}

void Contacts::addManifolds(btDispatcher& dispatcher) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Proxy* p0 = proxyOf(m->getBody0());
        const Proxy* p1 = proxyOf(m->getBody1());
        // A cheap test on the whole proxies; the layers are tested again below for the two
        // colliders at each point.
        if (!p0 || !p1 || !mayTouch(*p0, *p1) || !layersMeet(*p0, *p1)) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderState* c0 = colliderAt(*p0, pt.m_index0);
            ColliderState* c1 = colliderAt(*p1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !layersMeet(*c0, *c1)) continue;
            const uint64_t lo = std::min(c0->id, c1->id), hi = std::max(c0->id, c1->id);
            // A pair that touched at the last step is held to stayDistance, a new one to
            // enterDistance. This reads previous_, so it must run before finishStep() replaces it.
            const float limit = wasTouching(lo, hi) ? stayDistance : enterDistance;
            if (pt.getDistance() > limit) continue;
            add(*c0, *c1, pt.getDistance(),
                (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5),
                pt.m_normalWorldOnB);
        }
    }
    // Entries from here on are crossings; finishStep() uses this count to move them to the front.
    manifoldCount_ = current_.size();
    // Sorted for the binary search in touchingNow(), which therefore answers from the last
    // addManifolds() and knows nothing of crossings.
    near_.clear();
    for (const Pair& p : current_)
        if (p.distance < stayDistance) near_.emplace_back(p.first, p.second);
    std::sort(near_.begin(), near_.end());
}

bool Contacts::touchingNow(const ColliderState& a, const ColliderState& b) const {
    const std::pair key{std::min(a.id, b.id), std::max(a.id, b.id)};
    return std::binary_search(near_.begin(), near_.end(), key);
}

void Contacts::addCrossing(ColliderState& a, ColliderState& b, const btVector3& point,
                           const btVector3& normalTowardA) {
    // A crossing has no measured distance. Given stayDistance, it loses to a nearer manifold point
    // of the same pair in finishStep() and wins when the distances are equal.
    add(a, b, stayDistance, point, normalTowardA);
}

// Needs previous_ sorted by ids, as finishStep() leaves it. The kind of contact is not compared.
bool Contacts::wasTouching(uint64_t first, uint64_t second) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), std::pair{first, second},
                               [](const Pair& p, const std::pair<uint64_t, uint64_t>& k) {
                                   return byIds(p.first, p.second, k.first, k.second);
                               });
    return it != previous_.end() && it->first == first && it->second == second;
}

// With manifold entries M1, M2 and a crossing C1, manifoldCount_ is 2 and the rotation gives C1,
// M1, M2. The stable sort then keeps C1 ahead of an M entry of the same pair at the same distance.
std::vector<ContactEvent> Contacts::finishStep() {
    // Crossings first, as if swept before the narrow phase: equal distances keep that order.
    std::rotate(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(manifoldCount_),
                current_.end());
    manifoldCount_ = 0;
    // One entry per pair, keeping its closest points.
    std::stable_sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        if (x.first != y.first || x.second != y.second)
            return byIds(x.first, x.second, y.first, y.second);
        return x.distance < y.distance;
    });
    // unique keeps the first of each run, which the sort has made the closest.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) {
                                   return x.first == y.first && x.second == y.second;
                               }),
                   current_.end());

    std::vector<ContactEvent> events;
    // Both lists are in id order, so `old` only moves forward and one pass compares them.
    auto old = previous_.begin();
    for (const Pair& p : current_) {
        while (old != previous_.end() && byIds(old->first, old->second, p.first, p.second)) ++old;
        // A pair whose kind has changed, from collision to trigger for instance, counts as new and
        // is reported again.
        const bool known = old != previous_.end() && old->first == p.first &&
                           old->second == p.second && old->kind == p.kind;
        if (known) continue;
        ContactEvent e;
        e.kind = p.kind;
        // Events hold handles because a receiver may destroy objects named in later events.
        e.a = Handle<Collider>(p.a->collider);
        e.b = Handle<Collider>(p.b->collider);
        e.aBody = bodyObjectOf(*p.a);
        e.bBody = bodyObjectOf(*p.b);
        e.point = toGlm(p.point);
        e.normal = toGlm(p.normal);
        e.velocityA = velocityOf(*p.a);
        e.velocityB = velocityOf(*p.b);
        events.push_back(std::move(e));
    }
    // This step's pairs, sorted and without duplicates, become what the next step is compared
    // with.
    previous_.swap(current_);
    return events;
}

namespace {

bool stillInWorld(const ContactEvent& e) {
    const Collider* a = e.a.get();
    const Collider* b = e.b.get();
    return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

// Calls `send` on every component of the collider's object, then of its body's object.
template <class Fn>
void sendTo(const ContactEvent& e, const Handle<Collider>& side, const Handle<Object>& body,
            Fn&& send) {
    // The caller has just checked that the collider exists; the body's handle may be empty, and is
    // then skipped.
    Object* objects[2] = {&side.get()->object(), body.get()};
    for (Object* o : objects) {
        if (!o) continue;
        std::vector<Handle<Component>> receivers;
        receivers.reserve(o->components().size());
        // The list is copied first because a callback may add or remove components of this object.
        for (auto& c : o->components()) receivers.emplace_back(c.get());
        for (auto& h : receivers) {
            // Tested before every call, since the previous receiver may have disabled or destroyed
            // either collider.
            if (!stillInWorld(e)) return;
            Component* c = h.get();
            if (c && c->isActiveAndEnabled()) send(*c);
        }
    }
}

}  // namespace

void Contacts::dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        if (!stillInWorld(e)) continue;
        if (e.kind == ContactKind::Trigger) {
            sendTo(e, e.a, e.aBody, [&](Component& c) { c.onTriggerEnter(*e.b.get()); });
            // The first side's receivers may have ended the contact, and the second side must not
            // hear of it then.
            if (!stillInWorld(e)) continue;
            sendTo(e, e.b, e.bBody, [&](Component& c) { c.onTriggerEnter(*e.a.get()); });
        } else {
            // Each side gets the other's velocity relative to its own. If A moves at 3 along x and
            // B stands still, A is told -3 and B +3, and the normal is reversed for B in the same
            // way.
            Collision toA{e.a.get(), e.b.get(), e.point, e.normal, e.velocityB - e.velocityA};
            sendTo(e, e.a, e.aBody, [&](Component& c) { c.onCollisionEnter(toA); });
            if (!stillInWorld(e)) continue;
            Collision toB{e.b.get(), e.a.get(), e.point, -e.normal, e.velocityA - e.velocityB};
            sendTo(e, e.b, e.bBody, [&](Component& c) { c.onCollisionEnter(toB); });
        }
    }
}

}  // namespace engine::physics
