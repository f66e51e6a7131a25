/*
 * Plays ParticleSystems through the engine's frames and checks how many particles live, and their
 * age, size and motion. ParticleTest supplies one emitter below a holder, set to a single burst of
 * 12 particles that live half a second. A call to play only starts the effect; the particles
 * appear in the next frame, so tests run one frame before they look. Changes to time scale,
 * emitter scale or the random seed are made between frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

struct ParticleTest : AnimFixture {
    Object* holder = nullptr;
    Object* splash = nullptr;
    ParticleSystem* ps = nullptr;
    ParticleTest() {
        holder = &e.createObject("ParticleOBJ");
        holder->setActive(false);  // as in the scene, until the water entry
        splash = &holder->createChild("WaterSplash");
        splash->transform().setLocalPosition({1, 2, 3});
        ps = &splash->addComponent<ParticleSystem>();
        // Has to be set while the holder is still inactive; otherwise showing it below would start
        // the effect by itself.
        ps->playOnAwake = false;
        ps->burstCount = 12;
        ps->startLifetime = 0.5f;
        ps->startSize = 0.2f;
        holder->setActive(true);
    }
    std::vector<glm::vec3> run(uint64_t seed) {
        // Leftover particles would mix into the result, so they go first. The seed is set right
        // before play, so that each run draws its random numbers from the same starting point.
        ps->clear();
        e.random().setSeed(seed);
        ps->play();
        // Ten frames are well below the 30-frame lifetime, so the whole burst is still there.
        frames(10);
        std::vector<glm::vec3> out;
        for (auto& p : ps->particles()) out.push_back(p.position);
        return out;
    }
};

}  // namespace

TEST_F(ParticleTest, PlayEmitsTheBurstAtTheEmitterAndEndsWhenTheyDie) {
    frames(3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->particles().empty());
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    frames(1);
    ASSERT_EQ(ps->particles().size(), 12u);
    for (auto& p : ps->particles()) {
        expectVec(p.position, {1, 2, 3});
        // A particle is neither aged nor moved in the frame that creates it, so ten more frames
        // give an age of exactly 10 * dt.
        EXPECT_EQ(p.age, 0.0f);
        EXPECT_GT(p.velocity.y, 0.0f);  // inside the cone around up
    }
    frames(10);
    EXPECT_EQ(ps->particles().size(), 12u);  // one burst per cycle
    EXPECT_NEAR(ps->particles()[0].age, 10 * dt, 1e-5f);
    frames(60);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, NewParticlesTakeTheEmitterScaleOfTheirBirth) {
    holder->transform().setLocalScale({2, 2, 2});
    splash->transform().setLocalScale({1.5f, 1.5f, 1.5f});
    ps->burstCount = 1;
    ps->play();
    frames(1);
    // The scales multiply down the hierarchy: 2 * 1.5 = 3, and 3 * 0.2 = 0.6. The start speed
    // grows by the same factor.
    expectVec(ps->particles().at(0).size, glm::vec3(0.6f));
    const float speed = glm::length(ps->particles()[0].velocity);
    EXPECT_NEAR(speed, 3.0f * ps->startSpeed, 1e-3f);

    splash->transform().setLocalScale({1, 1, 1});  // the splash is reset for the next dive
    // Playing again adds to the living particles and does not clear them. The new one comes last
    // and has size 2 * 1 * 0.2 = 0.4.
    ps->play();
    frames(1);
    ASSERT_EQ(ps->particles().size(), 2u);
    expectVec(ps->particles()[0].size, glm::vec3(0.6f));
    expectVec(ps->particles()[1].size, glm::vec3(0.4f));
}

TEST_F(ParticleTest, TheSameSeedReplaysTheSameParticles) {
    ps->gravityModifier = 1.0f;
    const auto a = run(7);
    const auto b = run(7);
    const auto c = run(8);
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, GravityAndTimeScaleMoveAndFreezeParticles) {
    ps->gravityModifier = 1.0f;
    ps->burstCount = 1;
    // With no start speed, the velocity comes from gravity alone.
    ps->startSpeed = 0.0f;
    ps->startLifetime = 5.0f;
    ps->play();
    frames(1);
    // Counted apart from the frame above, which only creates the particle; these 30 frames are the
    // ones in which it falls.
    frames(30);
    // A copy, because it is compared with the particle again after the frozen frames.
    const Particle p = ps->particles().at(0);
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::gravity * 30 * dt, 1e-4f);
    EXPECT_LT(p.position.y, 2.0f);
    e.time().timeScale = 0.0f;
    frames(30);
    EXPECT_EQ(ps->particles().at(0).position, p.position);
    EXPECT_EQ(ps->particles().at(0).age, p.age);
}

TEST_F(ParticleTest, RateEmitsOverTheDurationAndLoopingRepeatsTheBurst) {
    ps->burstCount = 0;
    ps->rate = 30.0f;
    // Longer than either half of the test, so no particle dies and the counts equal what was
    // emitted.
    ps->startLifetime = 10.0f;
    ps->play();
    frames(90);
    // At 30 a second, one second of emission gives 30 particles; the last 30 frames add none.
    EXPECT_EQ(ps->particles().size(), 30u);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its particles still live

    ps->clear();
    ps->rate = 0.0f;
    ps->burstCount = 2;
    ps->looping = true;
    ps->duration = 0.5f;
    ps->play();
    frames(61);  // cycles begin at 0, 0.5 and 1 s
    EXPECT_EQ(ps->particles().size(), 6u);
    ps->stop();
    frames(30);
    EXPECT_EQ(ps->particles().size(), 6u);
    // After stop the effect no longer counts as playing although six particles live, unlike above,
    // where the emission ran out by itself.
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayingAnEffectPlaysTheEffectsBelowIt) {
    Object& drops = splash->createChild("Drops");
    auto& child = drops.addComponent<ParticleSystem>();
    child.playOnAwake = false;
    child.burstCount = 3;
    // The search from the holder finds the splash, and its play reaches Drops below it as well.
    holder->getComponentInChildren<ParticleSystem>()->play();
    frames(1);
    EXPECT_EQ(ps->particles().size(), 12u);
    EXPECT_EQ(child.particles().size(), 3u);
    ps->stop();
    EXPECT_FALSE(child.isEmitting());
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectIsShown) {
    Object& dust = e.createObject("JumpDust");
    dust.setActive(false);
    auto& p = dust.addComponent<ParticleSystem>();
    // playOnAwake keeps its default here, and the hidden object holds the start back until it is
    // shown.
    p.burstCount = 4;
    frames(2);
    EXPECT_TRUE(p.particles().empty());
    dust.setActive(true);
    frames(1);
    EXPECT_EQ(p.particles().size(), 4u);
}
