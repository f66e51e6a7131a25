/*
 * Before a step, the joint components are matched to Bullet constraints in two passes. The first
 * finds the bodies of each joint and drops a constraint whose bodies changed; the second builds or
 * removes constraints as joints start and stop acting. Between them the lists of linked bodies are
 * brought up to date, which may take bodies out of the world together with their joints, so
 * building has to come last.
 */
#include <algorithm>
#include <iostream>

#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConeTwist.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldImpl.h"
#include "engine/physics/WorldMath.h"

namespace engine::physics {

namespace {

// The joint's frame in its object's unscaled frame: x the twist axis, z the first swing axis.
bool jointFrame(const CharacterJoint& j, btTransform& frame) {
    // The swing axis need not be perpendicular: its part along the twist axis is taken off. Axis
    // (2,0,0) with swing (1,0,1) gives x (1,0,0), z (0,0,1) and y = z × x = (0,1,0). A zero axis,
    // or two parallel ones, gives false and leaves the frame untouched.
    const glm::vec3 x = j.axis;
    const glm::vec3 s = j.swingAxis;
    if (glm::length(x) < 1e-6f) return false;
    const glm::vec3 xn = glm::normalize(x);
    const glm::vec3 zRaw = s - glm::dot(s, xn) * xn;
    if (glm::length(zRaw) < 1e-6f) return false;
    const glm::vec3 z = glm::normalize(zRaw);
    const glm::vec3 y = glm::cross(z, xn);
    // btMatrix3x3 takes its values row by row, so the three axes end up as its columns.
    const btMatrix3x3 basis(xn.x, y.x, z.x, xn.y, y.y, z.y, xn.z, y.z, z.z);
    // The frame carries no scale, so the anchor takes the object's scale here.
    const glm::vec3 anchor = j.anchor * j.transform().lossyScale();
    frame = btTransform(basis, toBt(anchor));
    return true;
}

// Negative limits count as 0: -20 gives 0, and 90 gives about 1.571.
float radians(float degrees) {
    return std::max(degrees, 0.0f) * SIMD_RADS_PER_DEG;
}

}  // namespace

void WorldImpl::syncJoints() {
    auto stateOf = [](const RigidBody* rb) { return rb ? rb->state_ : nullptr; };
    // The joint's own body changes only when a body or joint comes or goes, which marks the links.
    const bool lookForOwn = linksDirty_;
    for (auto& jp : joints_) {
        JointState& j = *jp;
        BodyState* a = j.a;
        if (lookForOwn) {
            const RigidBody* own = j.joint->object().getComponent<RigidBody>();
            if (!own && !j.reported) {
                std::cerr << "physics: " << j.joint->object().path()
                          << ": CharacterJoint: the object has no RigidBody to join\n";
                j.reported = true;
            }
            a = stateOf(own);
        }
        BodyState* b = stateOf(j.joint->connectedBody.get());
        if (a == b) b = nullptr;  // a body joined to itself holds to the world
        if (a == j.a && b == j.b) continue;
        // The world holds a plain pointer to the constraint, so it lets go before the constraint
        // is freed. Left empty, it is built again for the new bodies below.
        if (j.constraint) {
            world_.removeConstraint(j.constraint.get());
            j.constraint.reset();
        }
        j.a = a;
        j.b = b;
        linksDirty_ = true;
    }
    if (linksDirty_) updateLinks();
    for (auto& jp : joints_) {
        JointState& j = *jp;
        // It acts while one of its bodies is dynamic; it is made anew each time it starts.
        const bool active = j.a && j.a->inWorld && (!j.b || j.b->inWorld) &&
                            (!j.a->kinematic || (j.b && !j.b->kinematic));
        // A kinematic body joined to the world, or to another kinematic one, has nothing to move
        // and gets no constraint.
        if (active && !j.constraint) {
            buildJoint(j);
        } else if (!active && j.constraint) {
            world_.removeConstraint(j.constraint.get());
            j.constraint.reset();
        }
    }
}

void WorldImpl::buildJoint(JointState& j) {
    const CharacterJoint& cj = *j.joint;
    btTransform frameInObject;
    if (!jointFrame(cj, frameInObject)) {
        std::cerr << "physics: " << cj.object().path()
                  << ": CharacterJoint: axis and swingAxis must be two different directions; "
                     "the joint is left out\n";
        return;
    }
    // Bullet's body frame differs from the object's by the principal transform, so the joint frame
    // is carried over first.
    const btTransform frameA = j.a->principalInverse * frameInObject;
    const btTransform inWorld = j.a->rb->getWorldTransform() * frameA;
    btRigidBody& other = j.b ? *j.b->rb : btTypedConstraint::getFixedBody();
    // Frame B is chosen so that both frames coincide in the world at this moment: the bodies'
    // poses when the joint is built become its rest pose. Without a second body, the world pose
    // itself is used.
    const btTransform frameB = j.b ? j.b->rb->getWorldTransform().inverse() * inWorld : inWorld;
    j.constraint =
        std::make_unique<ConeTwist>(*j.a->rb, other, frameA, frameB, world_.getSolverInfo());
    j.constraint->setLimit(radians(cj.swing1Limit), radians(cj.swing2Limit),
                           radians(cj.twistLimit));
    world_.addConstraint(j.constraint.get(), true);
}

void WorldImpl::updateLinks() {
    std::vector<std::vector<BodyState*>> before;
    before.reserve(bodies_.size());
    for (auto& b : bodies_) {
        before.push_back(std::move(b->linked));
        b->linked.clear();
    }
    for (auto& j : joints_) {
        if (!j->a || !j->b) continue;
        // Links go both ways, so looking on one side is enough; two joints between the same bodies
        // make one link.
        if (std::find(j->a->linked.begin(), j->a->linked.end(), j->b) == j->a->linked.end()) {
            j->a->linked.push_back(j->b);
            j->b->linked.push_back(j->a);
        }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyState& b = *bodies_[i];
        auto byId = [](const BodyState* x, const BodyState* y) { return x->id < y->id; };
        // Sorted by id, the lists compare equal whatever order the joints came in, and unchanged
        // bodies stay where they are.
        std::sort(b.linked.begin(), b.linked.end(), byId);
        std::sort(before[i].begin(), before[i].end(), byId);
        if (b.linked == before[i] || !b.inWorld) continue;
        // Put back into the broad phase, so the filter judges its pairs again.
        takeOut(b);
        putIn(b);
        for (ColliderState* c : b.attached) {
            if (!c->object) continue;
            world_.removeCollisionObject(c->object.get());
            world_.addCollisionObject(c->object.get(), everything, everything);
        }
    }
    linksDirty_ = false;
}

}  // namespace engine::physics
