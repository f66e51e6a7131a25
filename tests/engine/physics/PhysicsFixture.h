#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Writes down every contact its object hears, as "trigger:Other" or "collision:Other".
struct Recorder : engine::Component {
    std::vector<std::string> heard;
    std::vector<engine::Collision> collisions;
    std::function<void()> onHeard;  // runs after each event, to act in the middle of a dispatch

    void onTriggerEnter(engine::Component& other) override {
        heard.push_back("trigger:" + other.object().name());
        if (onHeard) onHeard();
    }
    void onCollisionEnter(const engine::Collision& c) override {
        heard.push_back("collision:" + c.other->object().name());
        collisions.push_back(c);
        if (onHeard) onHeard();
    }
};

// An engine with a physics world and helpers that build bodies in code; frames are 1/60 s.
class PhysicsTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.addSystem(std::make_unique<engine::PhysicsWorld>());

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }

    engine::Object& place(engine::Object& o, const glm::vec3& at) {
        o.transform().setPosition(at);
        return o;
    }

    // A static box; its Recorder is the object's first component.
    engine::Object& staticBox(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                              bool trigger = false) {
        engine::Object& o = place(engine.createObject(name), at);
        o.addComponent<Recorder>();
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = size;
        box.setTrigger(trigger);
        return o;
    }

    engine::Object& ball(const std::string& name, const glm::vec3& at, float radius = 0.25f,
                         bool kinematic = false) {
        engine::Object& o = place(engine.createObject(name), at);
        o.addComponent<Recorder>();
        o.addComponent<engine::SphereCollider>().radius = radius;
        o.addComponent<engine::RigidBody>().isKinematic = kinematic;
        return o;
    }

    static Recorder& rec(engine::Object& o) { return *o.getComponent<Recorder>(); }
    static engine::RigidBody& body(engine::Object& o) {
        return *o.getComponent<engine::RigidBody>();
    }
    static float y(engine::Object& o) { return o.transform().position().y; }
};

}  // namespace physics_test
