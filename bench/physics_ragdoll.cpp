// One physics step of a 15-body jointed ragdoll lying among 50 static colliders, beside the same
// scene built directly on Bullet with its default pairing: the anchor every change is measured by.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// One body of the ragdoll, read by both the engine scene and the plain Bullet scene so that they
// stay alike. The position is in the ragdoll's own space, not relative to the parent part.
struct Part {
    const char* name;
    int parent;  // index of the part it hangs from, -1 for the pelvis
    glm::vec3 at;
    int shape;         // 0 box, 1 capsule along x, 2 capsule along y, 3 sphere
    glm::vec3 size;    // box size, or (radius, height, 0)
    glm::vec3 anchor;  // joint anchor in the part's own space
};

// A parent has to stand before its children, since both builders look it up among the parts
// already made, and inserting a row shifts the parent indices after it. Anchors meet the parent's
// surface: the spine's joint is at 1.2 - 0.1 = 1.1, the top of the pelvis at 1.0 + 0.2 / 2.
const Part parts[] = {
    {"Pelvis", -1, {0, 1.0f, 0}, 0, {0.3f, 0.2f, 0.2f}, {}},
    {"Spine", 0, {0, 1.2f, 0}, 0, {0.28f, 0.2f, 0.18f}, {0, -0.1f, 0}},
    {"Chest", 1, {0, 1.42f, 0}, 0, {0.32f, 0.24f, 0.2f}, {0, -0.12f, 0}},
    {"Neck", 2, {0, 1.6f, 0}, 2, {0.05f, 0.12f, 0}, {0, -0.06f, 0}},
    {"Head", 3, {0, 1.74f, 0}, 3, {0.1f, 0, 0}, {0, -0.08f, 0}},
    {"UpperArmL", 2, {-0.3f, 1.48f, 0}, 1, {0.05f, 0.28f, 0}, {0.14f, 0, 0}},
    {"LowerArmL", 5, {-0.58f, 1.48f, 0}, 1, {0.045f, 0.26f, 0}, {0.13f, 0, 0}},
    {"HandL", 6, {-0.78f, 1.48f, 0}, 0, {0.1f, 0.04f, 0.08f}, {0.05f, 0, 0}},
    {"UpperArmR", 2, {0.3f, 1.48f, 0}, 1, {0.05f, 0.28f, 0}, {-0.14f, 0, 0}},
    {"LowerArmR", 8, {0.58f, 1.48f, 0}, 1, {0.045f, 0.26f, 0}, {-0.13f, 0, 0}},
    {"HandR", 9, {0.78f, 1.48f, 0}, 0, {0.1f, 0.04f, 0.08f}, {-0.05f, 0, 0}},
    {"ThighL", 0, {-0.1f, 0.7f, 0}, 2, {0.07f, 0.42f, 0}, {0, 0.21f, 0}},
    {"ShinL", 11, {-0.1f, 0.3f, 0}, 2, {0.06f, 0.4f, 0}, {0, 0.2f, 0}},
    {"ThighR", 0, {0.1f, 0.7f, 0}, 2, {0.07f, 0.42f, 0}, {0, 0.21f, 0}},
    {"ShinR", 13, {0.1f, 0.3f, 0}, 2, {0.06f, 0.4f, 0}, {0, 0.2f, 0}},
};

// The ragdoll's parts sit on a layer that does not meet itself, as the diver's limbs do.
void addShape(engine::Object& o, const Part& p) {
    engine::Collider* made;
    if (p.shape == 0) {
        auto& c = o.addComponent<engine::BoxCollider>();
        c.size = p.size;
        made = &c;
    } else if (p.shape == 3) {
        auto& c = o.addComponent<engine::SphereCollider>();
        c.radius = p.size.x;
        made = &c;
    } else {
        auto& c = o.addComponent<engine::CapsuleCollider>();
        c.radius = p.size.x;
        c.height = p.size.y;
        // Direction 0 is the x axis and 1 the y axis, so shape 1 lies along x and shape 2 stands
        // along y.
        c.direction = p.shape == 1 ? 0 : 1;
        made = &c;
    }
    made->setLayer("Limbs");
}

// A floor with 49 crates around, and the ragdoll tipped over above the middle of it.
void buildScene(engine::Engine& engine) {
    engine.createObject("Floor").addComponent<engine::BoxCollider>().size = {30, 1, 30};
    // The floor is 1 thick and centred at -0.5, which puts its top at height 0.
    engine.activeScene().find("Floor")->transform().setPosition({0, -0.5f, 0});
    // A grid of seven by seven, 2 apart: crate 10 has column 3 and row 1, so x is 0 and z is -4.
    // Half a crate's 0.5 edge is 0.25, so each rests on the floor.
    for (int i = 0; i < 49; ++i) {
        auto& crate = engine.createObject("Crate" + std::to_string(i));
        crate.transform().setPosition({-6.0f + 2.0f * static_cast<float>(i % 7), 0.25f,
                                       -6.0f + 2.0f * static_cast<float>(i / 7)});
        crate.addComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
    }
    auto& holder = engine.createObject("Ragdoll");
    holder.transform().setPosition({0.9f, 0.4f, 0.5f});
    holder.transform().setEulerAngles({80, 20, 0});
    engine::Object* made[std::size(parts)] = {};
    for (size_t i = 0; i < std::size(parts); ++i) {
        const Part& p = parts[i];
        // The pelvis hangs from the holder, every other part from the object made for its parent
        // earlier in the loop.
        engine::Object& parent = p.parent < 0 ? holder : *made[p.parent];
        engine::Object& o = parent.createChild(p.name);
        // Each part is placed through the holder, not through its parent. The table's positions
        // all share the holder's space, so applying them down the nested chain would add the
        // offsets up.
        o.transform().setPosition(holder.transform().transformPoint(p.at));
        o.transform().setRotation(holder.transform().rotation());
        addShape(o, p);
        o.addComponent<engine::RigidBody>().mass = 4.0f;
        // The pelvis has no parent part, so it stays a free body: 15 bodies are held by 14 joints.
        if (p.parent >= 0) {
            auto& j = o.addComponent<engine::CharacterJoint>();
            j.connectedBody = made[p.parent]->getComponent<engine::RigidBody>();
            j.anchor = p.anchor;
            // The twist axis runs along the limb, x for the arm capsules and y for the rest, and
            // the swing axis is at right angles to it.
            j.axis = p.shape == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            j.swingAxis = p.shape == 1 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        }
        made[i] = &o;
    }
}

void RagdollStep(benchmark::State& state) {
    engine::Engine engine;
    auto& world = engine.addSystem(std::make_unique<engine::PhysicsWorld>());
    // Limbs meet Default but not Limbs, so the ragdoll collides with the floor and crates while
    // its own parts pass through one another.
    world.setLayers(engine::CollisionLayers::parse(
        R"({"meets": {"Default": ["Default", "Limbs"], "Limbs": ["Default"]}})", "bench"));
    buildScene(engine);
    const float dt = engine.time().fixedDeltaTime;
    for (int i = 0; i < 240; ++i) world.step(dt);  // fallen and lying on the floor
    for (auto _ : state) world.step(dt);
    state.counters["steps"] = static_cast<double>(world.stepCount());
}
BENCHMARK(RagdollStep)->Unit(benchmark::kMicrosecond);

// The same floor, crates and ragdoll made directly in Bullet: every pair the broad phase finds
// goes to the narrow phase, joined parts excepted.
class PlainScene {
  public:
    // Repeats buildScene with raw Bullet objects. Positions, sizes, masses and the tilt have to
    // match that function, or the two timings stop being comparable.
    PlainScene() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet boxes take half extents, so 15, 0.5, 15 is the engine scene's 30 by 1 by 30
        // floor.
        addStatic(std::make_unique<btBoxShape>(btVector3(15, 0.5f, 15)), {0, -0.5f, 0});
        for (int i = 0; i < 49; ++i)
            addStatic(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)),
                      {-6.0f + 2.0f * static_cast<float>(i % 7), 0.25f,
                       -6.0f + 2.0f * static_cast<float>(i / 7)});
        const glm::quat turn = engine::Transform::fromEuler({80, 20, 0});
        const glm::vec3 at(0.9f, 0.4f, 0.5f);
        const btQuaternion q(turn.x, turn.y, turn.z, turn.w);
        for (const Part& p : parts) {
            // Rotate, then move: the same result the holder's transformPoint gives in the engine
            // scene, as the holder is not scaled.
            const glm::vec3 w = turn * p.at + at;
            btRigidBody& body = addBody(shapeOf(p), btTransform(q, btVector3(w.x, w.y, w.z)));
            // The pelvis is added as a body but has nothing to be joined to.
            if (p.parent < 0) continue;
            // The joint frame: twist about the part's axis, anchored where the engine puts it.
            btMatrix3x3 basis;
            // Bullet's cone-twist joint twists about the x axis of its frame, which is the first
            // column of the basis. For shape 1 that column is (1, 0, 0), the arm's length;
            // otherwise it is (0, 1, 0), the part's upright axis.
            if (p.shape == 1) {
                basis.setValue(1, 0, 0, 0, 0, -1, 0, 1, 0);
            } else {
                basis.setValue(0, 0, 1, 1, 0, 0, 0, 1, 0);
            }
            const btTransform frameA(basis, btVector3(p.anchor.x, p.anchor.y, p.anchor.z));
            btRigidBody& parent = *bodies_[static_cast<size_t>(p.parent)];
            // The same joint frame seen from the parent: out of the part into the world, then into
            // the parent's space. Both frames coincide at the start, so the joint has no error to
            // correct in the first step.
            const btTransform frameB =
                parent.getWorldTransform().inverse() * body.getWorldTransform() * frameA;
            auto joint = std::make_unique<btConeTwistConstraint>(body, parent, frameA, frameB);
            // Up to 40 degrees of swing either way and 20 degrees of twist.
            joint->setLimit(glm::radians(40.0f), glm::radians(40.0f), glm::radians(20.0f));
            // The true turns off collisions between the two joined bodies, which touch or overlap
            // at the joint.
            world_.addConstraint(joint.get(), true);
            joints_.push_back(std::move(joint));
        }
    }
    // The world holds bare pointers and, being declared before the containers, is destroyed after
    // them. Everything is therefore taken out of it here, joints first because they refer to the
    // bodies.
    ~PlainScene() {
        for (auto& j : joints_) world_.removeConstraint(j.get());
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    // With no substeps allowed Bullet advances by exactly dt in one step, so each call costs one
    // simulation step.
    void step(float dt) { world_.stepSimulation(dt, 0, dt); }

  private:
    static std::unique_ptr<btCollisionShape> shapeOf(const Part& p) {
        if (p.shape == 0)
            return std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f);
        if (p.shape == 3) return std::make_unique<btSphereShape>(p.size.x);
        // The table's height includes the round ends, while Bullet wants only the straight part
        // between them. A thigh of height 0.42 and radius 0.07 gives 0.42 - 0.14 = 0.28; a capsule
        // shorter than its two ends is clamped to 0.
        const float straight = std::max(p.size.y - 2.0f * p.size.x, 0.0f);
        if (p.shape == 1) return std::make_unique<btCapsuleShapeX>(p.size.x, straight);
        return std::make_unique<btCapsuleShape>(p.size.x, straight);
    }
    // A plain collision object is static by default and needs no mass. The world and the object
    // keep bare pointers, which stay valid because moving a unique_ptr leaves what it owns in
    // place.
    void addStatic(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world_.addCollisionObject(o.get());
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(o));
    }
    btRigidBody& addBody(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        const btScalar mass = 4.0f;
        btVector3 inertia;
        // A moving body needs its inertia worked out from shape and mass; left at zero, Bullet
        // would treat it as unable to rotate.
        shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get(), inertia));
        // Set directly, because the body is built without a motion state to take its pose from.
        body->setWorldTransform(pose);
        body->forceActivationState(DISABLE_DEACTIVATION);  // as the engine's bodies
        world_.addRigidBody(body.get());
        // Taken before the owning pointer is moved into objects_, after which body is empty.
        btRigidBody& ref = *body;
        bodies_.push_back(&ref);
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(body));
        return ref;
    }

    // Order matters: the world is built from the four members above it and must come after them.
    // The containers below are destroyed first, joints before objects and objects before the
    // shapes they use.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    // Not owning. Holds only the ragdoll's bodies in the order of the parts table, so that a
    // part's parent index finds its body; floor and crates are only in objects_.
    std::vector<btRigidBody*> bodies_;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints_;
};

void PlainBulletRagdollStep(benchmark::State& state) {
    PlainScene scene;
    const float dt = 1.0f / 120.0f;
    // 240 steps of 1/120 s are two simulated seconds, letting the ragdoll fall before timing
    // starts.
    for (int i = 0; i < 240; ++i) scene.step(dt);
    for (auto _ : state) scene.step(dt);
}
BENCHMARK(PlainBulletRagdollStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
