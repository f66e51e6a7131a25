#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "tests/support/GameFixture.h"

using test::GameFixture;

using MenuMusic = GameFixture;

// The music kept from the launch is the one the menu turns back on after a level.
TEST_F(MenuMusic, ComesBackOnAfterALevel) {
    load("Launch", 200);
    ASSERT_EQ(engine().activeSceneName(), "Menu");
    load("Garden01", 60);
    load("Menu", 300);
    const auto music = engine().findAllWithTag("Music");
    ASSERT_EQ(music.size(), 1u);
    auto* source = music[0]->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_GT(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());
}
