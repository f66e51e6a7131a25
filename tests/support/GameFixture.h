#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/Runtime.h"

namespace test {

// A headless game with an in-memory store: load a scene, play exact 1/60 s frames.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override { rt.reset(); }

    // A fresh run (statics reset, empty store unless keepPrefs).
    void restart() {
        rt.reset();
        diver::RuntimeOptions opts;
        opts.prefsPath = ":memory:";
        rt = std::make_unique<diver::Runtime>(opts);
    }
    void load(const std::string& scene, int framesAfter = 1) {
        rt->loadScene(scene);
        frames(framesAfter);
    }
    void frames(int n) { rt->run(n); }
    void frame() { rt->step(); }
    void down() { engine().input().pointerDown(engine().input().screenCentre()); }
    void up() { engine().input().pointerUp(engine().input().screenCentre()); }
    void tap() {
        down();
        up();
    }

    engine::Engine& engine() { return rt->engine(); }
    engine::Prefs& prefs() { return rt->prefs(); }
    engine::Object* find(const std::string& path) { return engine().find(path); }

    std::unique_ptr<diver::Runtime> rt;
};

}  // namespace test
