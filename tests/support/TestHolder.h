/*
 * Registers a sample component under the name "TestHolder", so that scene data can create it and
 * fill its fields by name.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace test {

// A component with one field of each kind, for the scene data under tests/data/scene.
struct TestHolder : engine::Component {
    float speed = 1.0f;
    std::string label;
    engine::Handle<engine::Object> target;
    // A handle to the component's own type, beside the one to a plain object.
    engine::Handle<TestHolder> holder;
    std::vector<glm::vec3> points;
    engine::Color32 colour;
    static void describe(engine::TypeBuilder<TestHolder>& t) {
        t.field("speed", &TestHolder::speed)
            .field("label", &TestHolder::label)
            .field("target", &TestHolder::target)
            .field("holder", &TestHolder::holder)
            .field("points", &TestHolder::points)
            .field("colour", &TestHolder::colour);
    }
};

// Initialising this variable does the registration; being inline, it does so once however many
// test sources include the header.
inline const bool testHolderRegistered =
    engine::TypeRegistry::instance().add<TestHolder>("TestHolder");

}  // namespace test
