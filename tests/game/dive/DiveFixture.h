#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/PoseRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/dive/FlipController.h"
#include "game/dive/TriggerRag.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"
#include "tests/support/TouchFixture.h"

namespace divetest {

// The real level prefab in a scene of a chosen name, played headless frame by frame.
class DiveFixture : public test::TouchFixture {
  protected:
    // A level scene ("Garden07") gets its goal component, as the level data gives it.
    void loadLevel(const std::string& sceneName = "DiveTest") {
        auto scene = std::make_unique<engine::Scene>(sceneName);
        level = &scene->addRoot(rt->loader().buildPrefab("Level"));
        if (const auto* info = engine::TypeRegistry::instance().find(sceneName + "Vic"))
            at("Canvas/VictoryMenu").addComponent(info->create());
        engine().activateScene(std::move(scene));
        frame();
    }

    engine::Object& at(const std::string& path) override {
        engine::Object* o = level->find(path);
        if (!o) throw std::runtime_error("no " + path + " in the test level");
        return *o;
    }
    game::FlipController& fc() {
        return *at("Canvas/FlipController").getComponent<game::FlipController>();
    }
    game::VictoryMenu& result() {
        return *at("Canvas/VictoryMenu").getComponent<game::VictoryMenu>();
    }
    engine::Object& body() { return at("Diver/Body"); }
    engine::Object& pivot() { return at("Diver"); }
    engine::RigidBody& bodyRb() { return *body().getComponent<engine::RigidBody>(); }
    engine::Object& rig(const std::string& name) { return at("Diver/Body/Player/Rigs/" + name); }
    float weight(const std::string& rigName) {
        return rig(rigName).getComponent<engine::PoseRig>()->weight();
    }
    std::string scoreText() { return at("Canvas/Score/Text").getComponent<engine::Text>()->text; }
    int soundsNamed(const std::string& name) {
        int n = 0;
        for (auto& c : at("Audio").children())
            if (c->name() == name && !c->isDestroyed()) ++n;
        return n;
    }

    // Presses and lifts within one frame, as a quick tap does.
    void tapFrame() {
        tap();
        frame();
    }
    // Starts aiming, waits the aiming frames and taps the jump.
    void aimAndJump(int aimFrames = 20) {
        tapFrame();
        frames(aimFrames);
        tapFrame();
    }
    // Plays until the dive has ended (or the frame budget runs out); returns the frames played.
    int playUntilEnd(int budget, bool hold) {
        if (hold) down();
        for (int i = 0; i < budget; ++i) {
            if (game::TriggerRag::isWater || result().hitCollision) return i;
            frame();
        }
        return budget;
    }

    engine::Object* level = nullptr;
};

}  // namespace divetest
