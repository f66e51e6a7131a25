/*
 * Builds the small world in which obstacle tests run. scene has to come first, as it creates the
 * objects that obstacle and sounds rely on. A test can then add obstacles, touch them with
 * otherCollider, and read the effects from the goal, the saved keys, the particles and the sounds.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/AudioController.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"
#include "tests/support/GameFixture.h"

namespace obstacletest {

// A scene of a chosen name with a "VictoryMenu" object (record and the scene's goal) and the
// sound object; obstacles are built in code and their contact handlers called directly.
class ObstacleFixture : public test::GameFixture {
  protected:
    void scene(const std::string& name) {
        engine().activateScene(std::make_unique<engine::Scene>(name));
        vm = &engine().createObject("VictoryMenu");
        result = &vm->addComponent<game::VictoryMenu>();
        // A scene name without a goal type is allowed; goal is then not set, so a test has to pick
        // a registered name before it uses goal.
        if (const auto* info = engine::TypeRegistry::instance().find(name + "Vic"))
            goal = dynamic_cast<game::LevelGoal*>(&vm->addComponent(info->create()));
        audio = &engine().createObject("Audio");
        audio->setTag("Audio");
        audio->addComponent<game::AudioController>();
        other = &engine().createObject("Hips");
        otherCollider = &other->addComponent<engine::BoxCollider>();
    }
    template <class T>
    T& obstacle(engine::Object& o) {
        T& c = o.addComponent<T>();
        // Each link is set only if T has a field of that name, so one helper serves obstacles with
        // and without them.
        if constexpr (requires { c.victoryMenu; }) c.victoryMenu = vm;
        if constexpr (requires { c.audioOBJ; }) c.audioOBJ = audio;
        return c;
    }
    engine::Object& particles(engine::Object& parent, const std::string& name) {
        engine::Object& p = parent.createChild(name);
        auto& system = p.addComponent<engine::ParticleSystem>();
        // Silent from the start, so that playing turns true only once something starts the system.
        system.playOnAwake = false;
        system.stop();
        return p;
    }
    static bool playing(engine::Object& o) {
        return o.getComponent<engine::ParticleSystem>()->isPlaying();
    }
    // Looks only at direct children of the sound object, so a sound counts here once it exists as
    // such a child.
    int sounds(const std::string& name) {
        int n = 0;
        for (auto& c : audio->children())
            if (c->name() == name) ++n;
        return n;
    }
    int key(const std::string& k) { return prefs().getInt(k); }

    engine::Object* vm = nullptr;
    game::VictoryMenu* result = nullptr;
    game::LevelGoal* goal = nullptr;
    engine::Object* audio = nullptr;
    engine::Object* other = nullptr;  // what touches the obstacles
    engine::BoxCollider* otherCollider = nullptr;
};

}  // namespace obstacletest
