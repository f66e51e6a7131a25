#include <algorithm>
#include <vector>

#include "engine/physics/WorldImpl.h"

namespace engine::physics {

namespace {

// Every object a swept shape meets on its way, not only the first.
struct Crossings : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int index;
        btVector3 point;
        btVector3 normal;
    };

    Crossings(const Proxy& self, const ColliderState& swept, const Contacts& contacts)
        : self_(self), swept_(swept), contacts_(contacts) {}

    // Only objects that could add a pair the narrow phase has not already found.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy* other = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!other || !mayTouch(self_, *other) || !layersMeet(self_, *other)) return false;
        if (const ColliderState* o = other->collider)
            return o != &swept_ && (swept_.trigger || o->trigger) && layersMeet(swept_, *o) &&
                   !contacts_.touchingNow(swept_, *o);
        // A body of several shapes: they are all solid.
        if (!swept_.trigger || !other->body) return false;
        for (const ColliderState* o : other->body->children)
            if (o != &swept_ && layersMeet(swept_, *o) && !contacts_.touchingNow(swept_, *o))
                return true;
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        Hit h{r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
              r.m_hitPointLocal, r.m_hitNormalLocal};
        if (!normalInWorldSpace) h.normal = h.object->getWorldTransform().getBasis() * h.normal;
        hits.push_back(h);
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;

  private:
    const Proxy& self_;
    const ColliderState& swept_;
    const Contacts& contacts_;
};

}  // namespace

namespace {

struct SweepJob {
    BodyState* body;
    ColliderState* collider;
    btTransform from, to;  // the body's poses at the ends of the step
    // Holds the reach below: the path of the shape's centre grown by the shape's turning disc
    // through any turn at all. Only a shape with something it could cross in there needs more.
    btDbvtVolume bound;
};

// Around what Bullet's sweep looks at: the path of the shape's centre grown by the shape's
// bounds over its turn, padded so rounding never leaves out what Bullet would have seen.
btDbvtVolume reachOf(const btConvexShape& shape, const btTransform& start, const btTransform& end) {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(start, end, 1.0f, linear, angular);
    btTransform turn = btTransform::getIdentity();
    turn.setRotation(start.getRotation());
    btVector3 lo, hi;
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, lo, hi);
    const btVector3 pad(btScalar(0.01), btScalar(0.01), btScalar(0.01));
    btVector3 from = start.getOrigin(), to = from;
    from.setMin(end.getOrigin());
    to.setMax(end.getOrigin());
    return btDbvtVolume::FromMM(from + lo - pad, to + hi + pad);
}

// How far from its centre a shape can reach in a step of any turn: Bullet grows the bounds of
// the shape as it stands, within its turning disc, by the disc times the turn's angle, at most a
// whole turn. Widened so that rounding never makes it the smaller.
btScalar boundRadius(Shape& s) {
    if (!(s.turnDisc > 0)) s.turnDisc = s.shape->getAngularMotionDisc();
    return s.turnDisc * btScalar(1.01) * (1 + SIMD_2_PI) + btScalar(0.02);
}

// Every leaf of a broad-phase tree inside a volume.
struct Leaves : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { found.push_back(leaf); }
    std::vector<const btDbvtNode*> found;
};

}  // namespace

// A shape that moved more than half its own size in one step may have jumped over a thin
// trigger: sweep it along the step and count every trigger on the way as touched. One look at
// the broad phase around all the moving shapes first: a shape with nothing it could cross in its
// reach is not swept, which is what its sweep would have found.
void WorldImpl::sweep() {
    // Kept between steps, so that a step allocates nothing.
    thread_local std::vector<SweepJob> jobs;
    thread_local Leaves near;
    jobs.clear();
    near.found.clear();
    for (auto& bp : bodies_) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        const btTransform from = b.sweepFrom;
        const btTransform to = b.rb->getWorldTransform();
        b.sweepFrom = to;
        const btScalar travel = (to.getOrigin() - from.getOrigin()).length2();
        if (travel == 0) continue;
        // Code that puts a kinematic body more than 5 m away in one step sets it down there.
        if (b.kinematic && travel > btScalar(25)) continue;
        const btTransform& toCentre = b.principalInverse;
        for (ColliderState* c : b.attached) {
            if (!c->shape || !c->shape->convex) continue;
            if (c->child < 0 && !c->object) continue;
            // The shape's centre alone decides; its whole poses only for a shape swept.
            const btVector3 centre =
                c->child >= 0 ? c->inBody.getOrigin() : toCentre(c->local.getOrigin());
            const btVector3 start = from(centre), end = to(centre);
            const btScalar moved = (end - start).length();
            if (moved <= btScalar(0.5) * c->shape->innerRadius) continue;
            const btScalar r = boundRadius(*c->shape);
            btVector3 lo = start, hi = start;
            lo.setMin(end);
            hi.setMax(end);
            jobs.push_back(
                {&b, c, from, to,
                 btDbvtVolume::FromMM(lo - btVector3(r, r, r), hi + btVector3(r, r, r))});
        }
    }
    if (jobs.empty()) return;
    // The broad phase as the step left it. A kinematic body and its triggers stood still
    // through the step: their bounds are the ones taken before it.
    for (btCollisionObject* o : world_.moving()) {
        const Proxy* p = proxyOf(o);
        if (p && p->body && p->body->kinematic) continue;
        if (world_.getForceUpdateAllAabbs() || o->isActive()) world_.updateSingleAabb(o);
    }

    btDbvtVolume all = jobs.front().bound;
    uint32_t layers = 0, meets = 0;  // of all the swept shapes
    for (const SweepJob& j : jobs) {
        Merge(all, j.bound, all);
        const Proxy& self = j.collider->object ? j.collider->proxy : j.body->proxy;
        layers |= self.layers;
        meets |= self.meets;
    }
    for (const btDbvt& tree : broadphase_.m_sets) tree.collideTV(tree.m_root, all, near);
    // What none of them can meet, such as the other limbs of a diver, is no one's to cross.
    std::erase_if(near.found, [&](const btDbvtNode* leaf) {
        const Proxy* p = proxyOf(static_cast<const btCollisionObject*>(
            static_cast<btDbvtProxy*>(leaf->data)->m_clientObject));
        return !p || !(p->layers & meets) || !(p->meets & layers);
    });

    for (const SweepJob& j : jobs) {
        ColliderState* c = j.collider;
        Crossings found(c->object ? c->proxy : j.body->proxy, *c, contacts_);
        auto anythingIn = [&](const btDbvtVolume& v) {
            return std::any_of(near.found.begin(), near.found.end(), [&](auto* leaf) {
                return Intersect(leaf->volume, v) &&
                       found.needsCollision(static_cast<btDbvtProxy*>(leaf->data));
            });
        };
        if (!anythingIn(j.bound)) continue;
        const btTransform local = c->child >= 0 ? c->inBody : j.body->principalInverse * c->local;
        const btTransform start = j.from * local;
        const btTransform end = j.to * local;
        const auto& shape = static_cast<const btConvexShape&>(*c->shape->shape);
        if (!anythingIn(reachOf(shape, start, end))) continue;
        world_.convexSweepTest(&shape, start, end, found);
        for (const auto& hit : found.hits) {
            const Proxy* other = proxyOf(hit.object);
            ColliderState* o = other ? colliderAt(*other, hit.index) : nullptr;
            if (!o || o == c || !(c->trigger || o->trigger) || !layersMeet(*c, *o)) continue;
            contacts_.addCrossing(*c, *o, hit.point, -hit.normal);
        }
    }
}

}  // namespace engine::physics
