// The joint that works its angles out once a step must step exactly as Bullet's own: same poses bit
// for bit, with swing and twist limits reached, a fixed joint, a hinge and a joint to the world.

#include "engine/physics/ConeTwist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Angles in radians, in the order setLimit takes them. Bullet leaves the twist free when its limit
// is negative, as in the last entry of the table.
struct Limits {
    float swing1, swing2, twist;
};

// A chain of five boxes in a world of its own. lean picks only the class of the joints; the rest
// is the same for both values, so a difference in poses can come only from the joints.
template <bool lean>
class Chain {
  public:
    Chain() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addCollisionObject(&floor_);
        // Wide cone, tight twist, fixed, hinge: each hangs from the one before, the first from
        // the world; the tilt and spin drive them into their limits.
        const Limits limits[] = {{0.8f, 0.6f, 0.3f},
                                 {0.5f, 0.5f, 0.05f},
                                 {0.01f, 0.01f, 0.2f},
                                 {0.02f, 0.7f, 0.4f},
                                 {0.4f, 0.9f, -1.0f}};
        btRigidBody* above = nullptr;
        for (int i = 0; i < 5; ++i) {
            btRigidBody& body = addBody(btVector3(0.3f * i, 2.5f - 0.45f * i, 0.1f * i));
            body.setAngularVelocity(btVector3(2.0f - i, 3.0f, 1.5f * i - 2.0f));
            // The joint sits at the top of the box, 0.2 m above its centre, and the quarter turn
            // about z points its x axis, Bullet's twist axis, along the box's length.
            const btTransform top(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI),
                                  btVector3(0, 0.2f, 0));
            const btTransform inWorld = body.getWorldTransform() * top;
            // The same frame seen from the box above, so both halves of the joint coincide at the
            // start. The first box has none above it and uses the world frame as it is.
            join(body, above, top, above ? above->getWorldTransform().inverse() * inWorld : inWorld,
                 limits[i]);
            above = &body;
        }
    }
    ~Chain() {
        // Bullet's world holds plain pointers, so everything is taken out before the members that
        // own it are destroyed, joints first since they refer to the bodies.
        for (auto& j : joints_) world_.removeConstraint(j.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&floor_);
    }

    void step() {
        // Zero substeps makes Bullet take one step of exactly this length, with no time carried
        // over to the next call.
        world_.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
        for (auto& j : joints_) {
            swingLimited_ += j->getSolveSwingLimit();
            twistLimited_ += j->getSolveTwistLimit();
        }
    }
    std::vector<float> poses() const {
        std::vector<float> out;
        for (const auto& b : bodies_) {
            const btTransform& t = b->getWorldTransform();
            for (int i = 0; i < 3; ++i) {
                out.push_back(t.getOrigin()[i]);
                for (int k = 0; k < 3; ++k) out.push_back(t.getBasis()[i][k]);
            }
        }
        return out;
    }
    int swingLimited_ = 0, twistLimited_ = 0;

  private:
    btRigidBody& addBody(const btVector3& at) {
        btVector3 inertia;
        boxShape_.calculateLocalInertia(2.0f, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(2.0f, nullptr, &boxShape_, inertia));
        body->setWorldTransform(btTransform(btQuaternion(0.2f, 0.1f, 0.3f), at));
        // A box that fell asleep would no longer be solved, and its joints would go untested for
        // the rest of the run.
        body->forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body.get());
        bodies_.push_back(std::move(body));
        // The box lives on the heap, so this reference holds even when the vector grows, and the
        // constructor can keep its address in above.
        return *bodies_.back();
    }
    void join(btRigidBody& body, btRigidBody* above, const btTransform& frameA,
              const btTransform& frameB, const Limits& l) {
        btRigidBody& other = above ? *above : btTypedConstraint::getFixedBody();
        std::unique_ptr<btConeTwistConstraint> joint;
        if constexpr (lean) {
            joint = std::make_unique<engine::physics::ConeTwist>(body, other, frameA, frameB,
                                                                 world_.getSolverInfo());
        } else {
            joint = std::make_unique<btConeTwistConstraint>(body, other, frameA, frameB);
        }
        joint->setLimit(l.swing1, l.swing2, l.twist);
        world_.addConstraint(joint.get(), true);
        joints_.push_back(std::move(joint));
    }

    // Members are built in this order and destroyed in reverse: the world takes pointers to the
    // four before it, so they must come first.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btBoxShape floorShape_{btVector3(5, 0.5f, 5)};
    btBoxShape boxShape_{btVector3(0.1f, 0.2f, 0.1f)};
    btCollisionObject floor_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints_;
};

TEST(ConeTwist, StepsBitForBitAsBulletsOwnJoint) {
    Chain<false> plain;
    Chain<true> lean;
    for (int n = 0; n < 300; ++n) {
        plain.step();
        lean.step();
        const std::vector<float> a = plain.poses(), b = lean.poses();
        // Compares bytes, so even 0 and -0 differ. The run stops at the first difference, as later
        // ones would only follow from it.
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0)
            << "poses differ after step " << n;
    }
    // The limits took part, or the test would show nothing.
    EXPECT_GT(plain.swingLimited_, 0);
    EXPECT_GT(plain.twistLimited_, 0);
    EXPECT_EQ(lean.swingLimited_, plain.swingLimited_);
    EXPECT_EQ(lean.twistLimited_, plain.twistLimited_);
}

}  // namespace
