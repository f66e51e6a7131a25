/*
 * Gives the animation tests a fixed step of 1/60 s, an engine with an AnimationSystem added, and a
 * way to set component fields from JSON. setField and fieldError take the same path: look the
 * field up in the TypeRegistry, call its read with an EngineRefs, then call finish() to run the
 * steps that read put off. setField fails the test on an unknown field, while fieldError turns a
 * FieldError into its text.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"

namespace animtest {

constexpr float dt = 1.0f / 60.0f;

// Resolves references among the engine's objects, the way a loaded scene would.
class EngineRefs : public engine::LoadContext {
  public:
    explicit EngineRefs(engine::Engine& e) : engine_(e) {}
    engine::Object* resolve(const std::string& path) const override { return engine_.find(path); }
    void defer(std::function<void(const engine::LoadContext&)> step) override {
        steps_.push_back(std::move(step));
    }
    // Has to follow the field's read, so that references put off during it are resolved before a
    // test uses the component.
    void finish() {
        for (auto& s : steps_) s(*this);
        steps_.clear();
    }

  private:
    engine::Engine& engine_;
    std::vector<std::function<void(const engine::LoadContext&)>> steps_;
};

// Sets one registered field from data, as the scene loader does.
inline void setField(engine::Component& c, const std::string& field, const engine::Json& value) {
    const engine::TypeInfo* info = engine::TypeRegistry::instance().infoOf(c);
    // ASSERT leaves only this function, so the calling test still goes on after a failed lookup.
    ASSERT_NE(info, nullptr);
    const engine::FieldInfo* f = info->field(field);
    ASSERT_NE(f, nullptr) << field;
    EngineRefs refs(engine::Engine::current());
    f->read(&c, value, refs);
    refs.finish();
}

// The reason a field's data is refused, or "" when it reads.
inline std::string fieldError(engine::Component& c, const std::string& field,
                              const engine::Json& value) {
    try {
        const engine::FieldInfo* f = engine::TypeRegistry::instance().infoOf(c)->field(field);
        EngineRefs refs(engine::Engine::current());
        f->read(&c, value, refs);
        // Runs inside the try, so a FieldError from a deferred step is caught like one from read.
        refs.finish();
    } catch (const engine::FieldError& e) {
        return e.what();
    }
    return "";
}

struct AnimFixture : ::testing::Test {
    engine::Engine e;
    AnimFixture() { e.addSystem(std::make_unique<engine::AnimationSystem>()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(dt);
    }
};

inline void expectVec(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace animtest
