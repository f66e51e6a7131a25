/*
 * Gives profile tests a game with a seeded store, plus helpers to show one prefab and read its
 * objects. SetUp fills the store before the test body runs. loadPrefab then sets the root that at
 * searches, so it comes before any lookup unless a subclass overrides at.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/dive/SceneSwitch.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"
#include "tests/support/TouchFixture.h"

namespace profiletest {

// A headless game whose store holds what the first start writes.
class ProfileFixture : public test::TouchFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        firstStart();
    }
    void firstStart() {
        // Taken from the game's own list, so the tests follow its defaults. The flag picks the
        // stored type.
        for (const game::FirstStartValue& v : game::SceneSwitch::firstStartDefaults())
            if (v.isFloat)
                prefs().setFloat(v.key, static_cast<float>(v.value));
            else
                prefs().setInt(v.key, v.value);
    }
    // A scene of that name holding one prefab instance.
    engine::Object& loadPrefab(const std::string& prefab, const std::string& sceneName) {
        auto scene = std::make_unique<engine::Scene>(sceneName);
        // The reference stays good after the move below, which hands over ownership without moving
        // the scene itself.
        root = &scene->addRoot(rt->loader().buildPrefab(prefab));
        engine().activateScene(std::move(scene));
        frame();
        return *root;
    }
    engine::Object& at(const std::string& path) override {
        engine::Object* o = root->find(path);
        // Throws rather than returning null, so a mistyped path fails by name.
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    static const game::CharacterManager& cm() { return game::CharacterManager::shared(); }
    static const engine::SkinnedMesh& meshOf(const engine::Object& o) {
        return o.getComponent<engine::SkinnedMeshRenderer>()->sharedMesh();
    }
    static engine::Color32 colourOf(const engine::Object& o) {
        return o.getComponent<engine::SkinnedMeshRenderer>()->material.color;
    }

    engine::Object* root = nullptr;
};

}  // namespace profiletest
