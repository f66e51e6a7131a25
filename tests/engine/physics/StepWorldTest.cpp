// The trimmed world must step exactly as Bullet's own: same poses bit for bit, also after statics
// and bodies leave and join in the middle (which reorders Bullet's object array).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/StepWorld.h"

// Bullet's count of bodies swept ahead of their step.
extern int gNumClampedCcdMotions;

namespace {

// Builds and drives one fixed scene in whichever world type it is given. Both instances make the
// same calls in the same order, so a difference in poses can come only from the world.
template <class World>
class Scene {
  public:
    Scene() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        addStatic(btVector3(15, 0.5f, 15), btVector3(0, -0.5f, 0));
        // Half extents of 0.3 at a spacing of 0.6 make a row of crates standing face to face. They
        // become items 1 to 6, after the floor at 0.
        for (int i = 0; i < 6; ++i)
            addStatic(btVector3(0.3f, 0.3f, 0.3f), btVector3(-1.5f + 0.6f * i, 0.3f, 0.8f));
        // Items 7 to 12; step() picks one of them by index, so the order of construction matters.
        for (int i = 0; i < 6; ++i)
            addBody(btVector3(0.25f, 0.25f, 0.25f),
                    btVector3(0.07f * i - 1.4f + 0.6f * i, 1.5f + 0.6f * i, 0.75f), 1.0f);
        // A kinematic paddle sweeping through, and two bodies joined by a cone twist.
        kinematic_ = &addBody(btVector3(1.0f, 0.1f, 0.1f), btVector3(-3, 0.6f, 0.75f), 0.0f);
        kinematic_->setCollisionFlags(kinematic_->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        btRigidBody& a = addBody(btVector3(0.1f, 0.4f, 0.1f), btVector3(2, 2, -1), 2.0f);
        btRigidBody& b = addBody(btVector3(0.1f, 0.4f, 0.1f), btVector3(2, 1.2f, -1), 2.0f);
        b.setAngularVelocity(btVector3(0, 0, 3));
        // Before the tilt that addBody gives, the lower end of a (2 - 0.4) and the upper end of b
        // (1.2 + 0.4) meet at y = 1.6. The flag passed to addConstraint turns off collision
        // between the linked pair.
        joint_ = std::make_unique<btConeTwistConstraint>(
            a, b, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.4f, 0)),
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)));
        joint_->setLimit(0.6f, 0.6f, 0.3f);
        world_.addConstraint(joint_.get(), true);
        // A pellet fast enough to be swept ahead of its step, into the crates.
        btRigidBody& pellet =
            addBody(btVector3(0.04f, 0.04f, 0.04f), btVector3(-4, 0.3f, 0.8f), 0.1f);
        // At 1/120 s a step this is 0.33 m of travel, well over the motion threshold of 0.04 set
        // below.
        pellet.setLinearVelocity(btVector3(40, 0, 0));
        pellet.setCcdMotionThreshold(0.04f);
        pellet.setCcdSweptSphereRadius(0.03f);
    }
    ~Scene() {
        // The joint goes before the bodies it links. Members are destroyed in reverse order, so
        // the items die before the world and must be out of it by then. A crate removed in step()
        // has no broadphase handle left and is skipped.
        world_.removeConstraint(joint_.get());
        for (auto& item : items_)
            if (item.object->getBroadphaseHandle()) world_.removeCollisionObject(item.object.get());
    }

    void step(int n) {
        btTransform t = kinematic_->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
        kinematic_->setWorldTransform(t);
        // With zero substeps Bullet advances by the whole time passed in as one step, without
        // carrying over a remainder or interpolating poses.
        world_.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
        if (n == 40) {
            // The first crate and the first body go; a new crate comes.
            world_.removeCollisionObject(items_[1].object.get());
            world_.removeRigidBody(btRigidBody::upcast(items_[7].object.get()));
            addStatic(btVector3(0.3f, 0.3f, 0.3f), btVector3(1.5f, 0.3f, 0.0f));
        }
        // The body was out of the world for 40 steps with its pose frozen, and it rejoins at the
        // end of the object array rather than in its old place.
        if (n == 80) world_.addRigidBody(btRigidBody::upcast(items_[7].object.get()));
    }

    // Twelve floats per item: for each axis the origin's component, then that row of the basis.
    // Items taken out of the world still count, so the length depends only on what was made.
    std::vector<float> poses() const {
        std::vector<float> out;
        for (const auto& item : items_) {
            const btTransform& t = item.object->getWorldTransform();
            for (int i = 0; i < 3; ++i) {
                out.push_back(t.getOrigin()[i]);
                for (int j = 0; j < 3; ++j) out.push_back(t.getBasis()[i][j]);
            }
        }
        return out;
    }

  private:
    // The shape is declared first so that it is destroyed after the object that points to it.
    struct Item {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };

    void addStatic(const btVector3& half, const btVector3& at) {
        Item item{std::make_unique<btBoxShape>(half), std::make_unique<btCollisionObject>()};
        btCollisionObject& o = *item.object;
        o.setCollisionShape(item.shape.get());
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Marks the static as inactive, so with the forced update switched off its bounds are not
        // recomputed at each step.
        o.setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&o, -1, -1);
        items_.push_back(std::move(item));
    }
    // A box of `mass` kilograms, or a kinematic one for 0.
    btRigidBody& addBody(const btVector3& half, const btVector3& at, float mass) {
        Item item{std::make_unique<btBoxShape>(half), nullptr};
        btVector3 inertia(0, 0, 0);
        if (mass > 0) item.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, item.shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(0.1f, 0.2f, 0.0f), at);
        auto* body = new btRigidBody(info);
        item.object.reset(body);
        // Keeps resting bodies from falling asleep, so their poses go on being computed to the
        // last step.
        body->forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body, -1, -1);
        items_.push_back(std::move(item));
        return *body;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    World world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<Item> items_;  // in the order they were made
    btRigidBody* kinematic_ = nullptr;
    std::unique_ptr<btConeTwistConstraint> joint_;
};

TEST(StepWorld, StepsBitForBitAsBulletsOwnWorld) {
    // The counter is global to the process, so only its rise during this test means anything.
    const int sweptBefore = gNumClampedCcdMotions;
    Scene<btDiscreteDynamicsWorld> plain;
    Scene<engine::physics::StepWorld> trimmed;
    for (int n = 0; n < 240; ++n) {
        plain.step(n);
        trimmed.step(n);
        const std::vector<float> a = plain.poses(), b = trimmed.poses();
        ASSERT_EQ(a.size(), b.size());
        // Compares bits, not values: there is no tolerance, and even 0 against -0 would count as a
        // difference. The size check above keeps memcmp within both arrays.
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0)
            << "poses differ after step " << n;
    }
    EXPECT_GT(gNumClampedCcdMotions, sweptBefore) << "no body was swept ahead of its step";
}

}  // namespace
