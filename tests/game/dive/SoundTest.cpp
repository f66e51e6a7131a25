/*
 * Checks that each sound effect gets an object of its own for a limited time, and that a single
 * music object lives on through scene changes. The effect tests build their scene with soundScene,
 * which also sets the object whose children named counts, so it must be called first. Lifetimes
 * are given in seconds and checked in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/common/AudioController.h"
#include "game/dive/MusicSmooth.h"
#include "tests/support/GameFixture.h"

namespace {

class SoundTest : public test::GameFixture {
  protected:
    // A scene with the sound object tagged "Audio" under a moved, scaled parent.
    game::AudioController& soundScene(const std::string& name = "Sounds") {
        auto scene = std::make_unique<engine::Scene>(name);
        engine::Object& holder = scene->createRoot("World");
        // The parent's offset and scale of 2 make a sound placed in local space differ from one
        // placed in world space.
        holder.transform().setPosition({3.0f, 2.0f, 1.0f});
        holder.transform().setLocalScale(glm::vec3(2.0f));
        engine::Object& audio = holder.createChild("Audio");
        audio.setTag("Audio");
        auto& sounds = audio.addComponent<game::AudioController>();
        sounds.jump = engine::ClipRef("jump");
        engine().activateScene(std::move(scene));
        audioObject = &audio;
        return sounds;
    }
    // Destroyed children may still be in the list, so they are skipped.
    int named(const std::string& name) {
        int n = 0;
        for (auto& c : audioObject->children())
            if (c->name() == name && !c->isDestroyed()) ++n;
        return n;
    }
    engine::Object* audioObject = nullptr;
};

TEST_F(SoundTest, OneShotPlaysOnItsOwnObjectForItsLifetime) {
    auto& sounds = soundScene();
    sounds.playAudio("Jump", sounds.jump, 1.4f, 0.4f, 1.0f);
    engine::Object* sound = audioObject->find("Jump");
    ASSERT_NE(sound, nullptr);
    // At the world origin with a world scale of 1, although the parent is moved and doubled in
    // size.
    EXPECT_NEAR(glm::length(sound->transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(sound->transform().lossyScale().x, 1.0f, 1e-5f);
    auto* source = sound->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch, 1.4f);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_EQ(source->outputGroup, "Sounds");
    // The lifetime of 1.0 is 60 frames: still there after 59, gone after 61.
    frames(59);
    EXPECT_EQ(named("Jump"), 1);
    frames(2);
    EXPECT_EQ(named("Jump"), 0);
}

TEST_F(SoundTest, SameNameTwiceMakesTwoObjectsAndAMissingClipStillBlocksItsName) {
    auto& sounds = soundScene();
    sounds.playAudio("Woosh", sounds.jump, 1.0f, 0.5f, 0.75f);
    sounds.playAudio("Woosh", sounds.jump, 1.0f, 0.5f, 0.75f);
    EXPECT_EQ(named("Woosh"), 2);
    // An empty clip still makes the object, so isPlaying answers for the name until the lifetime
    // of 2.0, or 120 frames, is over.
    sounds.playAudio("Splash", engine::ClipRef(), 1.0f, 0.3f, 2.0f);
    EXPECT_EQ(named("Splash"), 1);
    EXPECT_TRUE(game::AudioController::isPlaying("Splash"));
    frames(121);
    EXPECT_FALSE(game::AudioController::isPlaying("Splash"));
}

TEST_F(SoundTest, OnlyTheFirstMusicObjectLivesOn) {
    engine::Object* first = nullptr;
    // Captures first by reference, so the check inside is skipped for the first scene and runs for
    // the later ones, before any frame is played.
    auto musicScene = [&](const std::string& name) {
        auto scene = std::make_unique<engine::Scene>(name);
        engine::Object& music = scene->createRoot("Music");
        music.setTag("Music");
        music.addComponent<game::MusicSmooth>();
        engine().activateScene(std::move(scene));
        // From the moment its scene arrives, a copy is out of reach of every lookup by the tag.
        if (first) {
            EXPECT_EQ(engine().findWithTag("Music"), first);
        }
        frame();
    };
    musicScene("First");
    first = engine().findWithTag("Music");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(game::MusicSmooth::isActive);
    musicScene("Second");
    frame();
    EXPECT_EQ(engine().findAllWithTag("Music").size(), 1u);
    EXPECT_EQ(engine().findWithTag("Music"), first);
    // Going back to a scene of the first one's name must not replace the kept object either.
    musicScene("First");
    frame();
    EXPECT_EQ(engine().findAllWithTag("Music").size(), 1u);
    EXPECT_EQ(engine().findWithTag("Music"), first);
}

}  // namespace
