#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/WorldImpl.h"

namespace engine::physics {

// The enter events of one step go out in the order the shapes met within the step, so that of
// two colliders a fast body reached in one step, the one it reached first hears it first.

namespace {

struct FirstHit : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return m_closestHitFraction;
    }
};

struct Placed {
    btTransform start, end;  // the shape's pose at the start and the end of the step
};

// Where a collider's shape was at the start and at the end of the step.
Placed placeOf(const ColliderState& c) {
    if (const BodyState* b = c.owner; b && b->inWorld) {
        const btTransform local = c.child >= 0 ? c.inBody : b->principalInverse * c.local;
        return {b->stepFrom * local, b->rb->getWorldTransform() * local};
    }
    const btTransform at = c.object ? c.object->getWorldTransform() : c.local;
    return {at, at};
}

bool moved(const Placed& p) {
    return p.start.getOrigin() != p.end.getOrigin() || p.start.getBasis() != p.end.getBasis();
}

// The fraction of the step at which the convex shape of `mover` first touched `other`; 1 when
// unknown (neither shape can be swept, or they met only within the contact tolerance).
btScalar impactTime(const ColliderState& mover, const ColliderState& other) {
    if (!mover.shape || !mover.shape->convex || !other.shape) return 1;
    const Placed m = placeOf(mover);
    const Placed o = placeOf(other);
    // In the other shape's frame at the end of the step, so a moving target counts too.
    const btTransform toEnd = o.end * o.start.inverse();
    btCollisionObject target;
    target.setCollisionShape(other.shape->shape.get());
    target.setWorldTransform(o.end);
    FirstHit hit;
    btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(mover.shape->shape.get()),
                                        toEnd * m.start, m.end, &target, other.shape->shape.get(),
                                        o.end, hit, 0);
    return hit.m_closestHitFraction;
}

}  // namespace

void WorldImpl::keepStepStarts() {
    for (auto& b : bodies_) b->stepFrom = b->sweepFrom;
}

void WorldImpl::orderByImpact(std::vector<ContactEvent>& events) const {
    if (events.size() < 2) return;
    std::vector<std::pair<btScalar, size_t>> order;
    order.reserve(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const Collider* a = events[i].a.get();
        const Collider* b = events[i].b.get();
        btScalar t = 1;
        if (a && b && a->state_ && b->state_) {
            const ColliderState& sa = *a->state_;
            const ColliderState& sb = *b->state_;
            const bool aMoves = sa.shape && sa.shape->convex && moved(placeOf(sa));
            t = aMoves ? impactTime(sa, sb) : impactTime(sb, sa);
        }
        order.emplace_back(t, i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<ContactEvent> sorted;
    sorted.reserve(events.size());
    for (const auto& [t, i] : order) sorted.push_back(std::move(events[i]));
    events.swap(sorted);
}

}  // namespace engine::physics
