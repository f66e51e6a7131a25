// One physics step of a 15-body jointed ragdoll lying among 50 static colliders.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

struct Part {
    const char* name;
    int parent;  // index of the part it hangs from, -1 for the pelvis
    glm::vec3 at;
    int shape;         // 0 box, 1 capsule along x, 2 capsule along y, 3 sphere
    glm::vec3 size;    // box size, or (radius, height, 0)
    glm::vec3 anchor;  // joint anchor in the part's own space
};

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

void addShape(engine::Object& o, const Part& p) {
    if (p.shape == 0) {
        o.addComponent<engine::BoxCollider>().size = p.size;
    } else if (p.shape == 3) {
        o.addComponent<engine::SphereCollider>().radius = p.size.x;
    } else {
        auto& c = o.addComponent<engine::CapsuleCollider>();
        c.radius = p.size.x;
        c.height = p.size.y;
        c.direction = p.shape == 1 ? 0 : 1;
    }
}

// A floor with 49 crates around, and the ragdoll tipped over above the middle of it.
void buildScene(engine::Engine& engine) {
    engine.createObject("Floor").addComponent<engine::BoxCollider>().size = {30, 1, 30};
    engine.activeScene().find("Floor")->transform().setPosition({0, -0.5f, 0});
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
        engine::Object& parent = p.parent < 0 ? holder : *made[p.parent];
        engine::Object& o = parent.createChild(p.name);
        o.transform().setPosition(holder.transform().transformPoint(p.at));
        o.transform().setRotation(holder.transform().rotation());
        addShape(o, p);
        o.addComponent<engine::RigidBody>().mass = 4.0f;
        if (p.parent >= 0) {
            auto& j = o.addComponent<engine::CharacterJoint>();
            j.connectedBody = made[p.parent]->getComponent<engine::RigidBody>();
            j.anchor = p.anchor;
            j.axis = p.shape == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            j.swingAxis = p.shape == 1 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        }
        made[i] = &o;
    }
}

void RagdollStep(benchmark::State& state) {
    engine::Engine engine;
    auto& world = engine.addSystem(std::make_unique<engine::PhysicsWorld>());
    buildScene(engine);
    const float dt = engine.time().fixedDeltaTime;
    for (int i = 0; i < 240; ++i) world.step(dt);  // fallen and lying on the floor
    for (auto _ : state) world.step(dt);
    state.counters["steps"] = static_cast<double>(world.stepCount());
}
BENCHMARK(RagdollStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
