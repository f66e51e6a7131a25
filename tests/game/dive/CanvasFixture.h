/*
 * Builds a small scene around the LevelCanvas prefab so that tests can drive its menus without
 * loading a scene file. A test describes what it wants in a Level and calls build(), which puts
 * the tree together, keeps pointers into it and hands the scene to the engine. The other helpers
 * look objects up by their path below the canvas, so they work only after build(). Sounds are read
 * back from the children of the Audio object.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/dive/FlipController.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"
#include "tests/support/TouchFixture.h"

namespace divetest {

// A scene built in code around the real level canvas prefab, with the sound object and, for a
// level, its goal component and one star slot per star in both star rows.
class CanvasFixture : public test::TouchFixture {
  protected:
    // The scene name also selects the goal type, so a scene without a registered goal, such as
    // "Menu", needs goal set to false.
    struct Level {
        std::string scene = "Garden07";
        std::string prefix = "Garden7";
        int stars = 3;
        bool goal = true;
        bool music = false;
        float musicVolume = 1.0f;
        bool dive = false;  // a bare dive control on "FlipController"
        std::function<void(engine::Object& canvas)> extra;  // more canvas, before the set-up
    };

    void build(const Level& level) {
        auto scene = std::make_unique<engine::Scene>(level.scene);
        engine::Object& audio = scene->createRoot("Audio");
        audio.setTag("Audio");
        auto& sounds = audio.addComponent<game::AudioController>();
        sounds.click1 = engine::ClipRef("click1");
        sounds.gift = engine::ClipRef("gift");
        if (level.music) {
            engine::Object& music = scene->createRoot("Music");
            music.setTag("Music");
            music.addComponent<engine::AudioSource>().volume = level.musicVolume;
            auto& anim = music.addComponent<engine::Animator>();
            for (const char* s : {"Idle", "MusicOn", "MusicOff"}) {
                engine::AnimatorState st;
                st.name = s;
                anim.controller.states.push_back(st);
            }
        }
        // Must come before the first at(), which searches below this pointer.
        canvas = &scene->addRoot(rt->loader().buildPrefab("LevelCanvas"));
        engine::Object& vm = at("VictoryMenu");
        result = vm.getComponent<game::VictoryMenu>();
        result->levelPrefab = level.prefix;
        result->audioOBJ = &audio;
        for (int i = 0; i < level.stars; ++i) {
            for (const char* row : {"VictoryMenu/Label/Stars", "PauseMenu/Label/Stars"}) {
                auto slot = rt->loader().buildPrefab("StarSlot");
                // Three stars give Star0, Star1 and Star2 in each of the two rows.
                slot->setName("Star" + std::to_string(i));
                // Stars in the victory row start hidden; those in the pause row keep the state the
                // prefab gives them.
                if (std::string(row).starts_with("Victory")) slot->setActive(false);
                at(row).addChild(std::move(slot));
            }
            auto goalText = rt->loader().buildPrefab("GoalText");
            at("PauseMenu/Label/Goals").addChild(std::move(goalText));
        }
        if (level.dive) at("FlipController").addComponent<game::FlipController>();
        if (level.goal) {
            // "Garden07" looks up the type "Garden07Vic".
            const auto* info = engine::TypeRegistry::instance().find(level.scene + "Vic");
            // A failed ASSERT returns from build() alone, before the scene is activated, and the
            // test goes on. It also needs build() to return void.
            ASSERT_NE(info, nullptr) << level.scene;
            // The cast is unchecked, so the type registered under that name must derive from
            // LevelGoal.
            goal = static_cast<game::LevelGoal*>(&vm.addComponent(info->create()));
        }
        // Runs when the canvas is otherwise complete but not yet active, so that the set-up finds
        // whatever the test adds.
        if (level.extra) level.extra(*canvas);
        // Only ownership moves here. canvas, result and goal keep pointing into the scene, so they
        // hold only as long as it lives, and a restart calls for a new build().
        engine().activateScene(std::move(scene));
    }

    // Throws instead of returning null, so a wrong path stops the test with its name in the
    // message.
    engine::Object& at(const std::string& path) override {
        engine::Object* o = canvas->find(path);
        if (!o) throw std::runtime_error("no " + path + " in the test canvas");
        return *o;
    }
    std::string textAt(const std::string& path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    engine::Object& audio() { return *engine().find("Audio"); }

    void slideTo(glm::vec2 screen) {
        engine().input().pointerMove(screen);
        frame();
    }
    engine::EventSystem& events() { return *engine().system<engine::EventSystem>(); }
    // The component has to be there already, which build() sees to when dive is set.
    game::FlipController& dive() {
        return *at("FlipController").getComponent<game::FlipController>();
    }
    glm::vec3 scaleOf(const std::string& path) { return at(path).transform().localScale(); }
    std::string musicState() {
        return engine().find("Music")->getComponent<engine::Animator>()->currentState();
    }

    // Every one-shot sound made since the last call, by clip and pitch.
    struct Sound {
        std::string name, clip;
        float pitch;
    };
    // Reported children are tagged "Heard", so a second call returns only what was added in
    // between. A child that is removed before the call is not reported.
    std::vector<Sound> newSounds() {
        std::vector<Sound> out;
        for (auto& child : audio().children()) {
            auto* src = child->getComponent<engine::AudioSource>();
            // Children without an AudioSource are passed over and stay untagged.
            if (!src || child->tag() == "Heard") continue;
            child->setTag("Heard");
            out.push_back({child->name(), src->clip.name(), src->pitch});
        }
        return out;
    }

    engine::Object* canvas = nullptr;
    game::VictoryMenu* result = nullptr;
    game::LevelGoal* goal = nullptr;
};

}  // namespace divetest
