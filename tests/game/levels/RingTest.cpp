/*
 * Checks the two kinds of flight ring, each a pair of a centre that rewards a clean pass and a rim
 * that pops when touched. In ring challenges the centre sets a goal flag and the rim clears it
 * again, so the last contact decides. In flight-star rings the centre writes the star key and
 * bonus at once and then switches itself and the rim's collider off. Scene and parent names choose
 * the flag, the way the parts link and where the pop appears, so the object names built here
 * matter.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "game/levels/FlightRing.h"
#include "game/levels/RingChallenge.h"
#include "tests/game/levels/ObstacleFixture.h"

namespace obstacletest {
namespace {

// A ring challenge: the rim under `parentName` with its "Particles" and "Collider", and the
// centre under the same parent (or under the rim, where a rim pop also ends the centre).
class RingChallenge : public ObstacleFixture {
  protected:
    struct Ring {
        engine::Object* parent;
        game::Garden10Ring* rim;
        game::Garden10Ring2* centre;
    };
    // The child names are part of the setup: the centre may find its rim as the parent's child
    // "Ring", and the pop plays "Particles" and deactivates "Collider". Changing one of these
    // strings breaks the link without a compile error.
    Ring ring(const std::string& parentName, bool centreUnderRim = false) {
        engine::Object& parent = engine().createObject(parentName);
        particles(parent, "Particles");
        parent.createChild("Collider");
        engine::Object& rimObject = parent.createChild("Ring");
        auto& rim = obstacle<game::Garden10Ring>(rimObject);
        engine::Object& centreParent = centreUnderRim ? rimObject : parent;
        auto& centre = centreParent.createChild("Centre").addComponent<game::Garden10Ring2>();
        return {&parent, &rim, &centre};
    }
};

// The order is the point: a clean pass sets the flag and a later touch of the rim takes it back.
// The pop deactivates the rim object, but the centre is its sibling here and can set the flag once
// more.
TEST_F(RingChallenge, CleanPassSetsTheFlagAndTheRimClearsItAndPops) {
    scene("Garden10");  // the centre links through the parent's child "Ring"
    Ring r = ring("Hoop");
    r.centre->onTriggerEnter(*otherCollider);
    EXPECT_TRUE(goal->throughRing);
    r.rim->onTriggerEnter(*otherCollider);
    EXPECT_FALSE(goal->throughRing);
    EXPECT_TRUE(playing(*r.parent->find("Particles")));
    EXPECT_FALSE(r.parent->find("Collider")->activeSelf());
    EXPECT_FALSE(r.rim->object().activeSelf());
    EXPECT_EQ(sounds("Duck"), 1);
    // The centre beside the rim stays and counts again.
    r.centre->onTriggerEnter(*otherCollider);
    EXPECT_TRUE(goal->throughRing);
}

TEST_F(RingChallenge, CentreLinkedThroughItsParentInTheParentRows) {
    scene("Garden14");
    engine::Object& parent = engine().createObject("Hoop");
    // The rim component sits on the parent itself, so there is no child "Ring" to find. No
    // particles are built, as this test never touches the rim.
    obstacle<game::Garden10Ring>(parent);
    auto& centre = parent.createChild("Centre").addComponent<game::Garden10Ring2>();
    centre.onTriggerEnter(*otherCollider);
    EXPECT_TRUE(goal->throughRing);
}

// Names and flags are one apart: parent "Ring" sets throughRing1, and parent "Ring (1)" sets
// throughRing2.
TEST_F(RingChallenge, TwoRingsKeepAFlagEachByTheParentsName) {
    scene("Garden30");  // "Ring" links through its parent, "Ring (1)" through its child "Ring"
    engine::Object& first = engine().createObject("Ring");
    obstacle<game::Garden10Ring>(first);
    auto& firstCentre = first.createChild("Centre").addComponent<game::Garden10Ring2>();
    Ring second = ring("Ring (1)");
    // The second ring goes first, so that throughRing1 staying false shows the flags are
    // independent.
    second.centre->onTriggerEnter(*otherCollider);
    EXPECT_FALSE(goal->throughRing1);
    EXPECT_TRUE(goal->throughRing2);
    firstCentre.onTriggerEnter(*otherCollider);
    EXPECT_TRUE(goal->throughRing1);
    // Another parent name writes nothing.
    Ring stray = ring("Hoop");
    stray.centre->onTriggerEnter(*otherCollider);
    stray.rim->onTriggerEnter(*otherCollider);
    // Both flags were true before the stray ring was touched, so this also shows that its rim
    // clears neither of them.
    EXPECT_TRUE(goal->throughRing1 && goal->throughRing2);
}

TEST_F(RingChallenge, CentreUnderTheRimEndsWithTheRimAndALevelWithoutARowOnlyPops) {
    scene("Garden10");
    Ring r = ring("Hoop", true);
    r.rim->onTriggerEnter(*otherCollider);
    // Deactivating the rim object takes its children with it, so the centre goes inactive without
    // being told.
    EXPECT_FALSE(r.centre->isActiveAndEnabled());

    restart();
    scene("Garden01");
    Ring plain = ring("Hoop");
    plain.centre->onTriggerEnter(*otherCollider);
    plain.rim->onTriggerEnter(*otherCollider);
    // The centre writes no flag in this level, while the rim's sound and pop do not depend on the
    // level.
    EXPECT_FALSE(goal->throughRing);
    EXPECT_EQ(sounds("Duck"), 1);
    EXPECT_FALSE(plain.rim->object().activeSelf());
}

// A flight-star ring: the rim with its mesh collider and the centre "Ring" under it.
class FlightRing : public ObstacleFixture {
  protected:
    // The ring and the particles start at positions that differ on each axis, (10, 20, 30) and (0,
    // 5, 0), so the pop test can tell which coordinate came from which. The particles hang under a
    // separate object, so they keep playing when the rim is deactivated.
    void build(const glm::vec3& at = {10, 20, 30}) {
        rimObject = &engine().createObject("FlightRing");
        rimObject->transform().setPosition(at);
        rimObject->addComponent<engine::MeshCollider>().mesh = "RingRim";
        rim = &obstacle<game::RingCollider>(*rimObject);
        pop = &particles(engine().createObject("Level"), "Pop");
        pop->transform().setPosition({0, 5, 0});
        rim->particleOBJ = pop;
        engine::Object& c = rimObject->createChild("Ring");
        centreBox = &c.addComponent<engine::BoxCollider>();
        centre = &obstacle<game::RingTrigger>(c);
    }
    engine::Object* rimObject = nullptr;
    engine::Object* pop = nullptr;
    game::RingCollider* rim = nullptr;
    game::RingTrigger* centre = nullptr;
    engine::BoxCollider* centreBox = nullptr;
};

// The first dive contacts the centre twice and the second finds the key already set. Slot 3 of
// "Cliffs02" is stored as "Cliffs2Star3".
TEST_F(FlightRing, CentreAwardsOnceWithItsBonusAndSwitchesTheRingOff) {
    scene("Cliffs02");
    build();
    centre->onTriggerEnter(*otherCollider);
    EXPECT_EQ(key("Cliffs2Star3"), 1);
    EXPECT_EQ(key("Stars"), 1);
    EXPECT_EQ(key("CliffsStars"), 1);
    EXPECT_EQ(result->coins, 20);
    EXPECT_EQ(result->level, 20);
    EXPECT_FALSE(goal->hasGot[3]);
    EXPECT_FALSE(centreBox->enabled());
    EXPECT_FALSE(rimObject->getComponent<engine::MeshCollider>()->enabled());
    // Several colliders of one diver can enter the same ring. The second one must add neither a
    // star nor coins.
    centre->onTriggerEnter(*otherCollider);  // a second body part
    EXPECT_EQ(key("Stars"), 1);
    EXPECT_EQ(result->coins, 20);

    // A later dive with the key already 1: no counter and no bonus.
    restart();
    prefs().setInt("Cliffs2Star3", 1);
    scene("Cliffs02");
    build();
    centre->onTriggerEnter(*otherCollider);
    EXPECT_EQ(result->coins, 0);
    EXPECT_FALSE(prefs().hasKey("Stars"));
    EXPECT_TRUE(goal->hasGot[3]);
}

// After a crash the centre ignores the contact completely: no latch, no key, and its collider
// stays on. The rim does not look at the crash and pops as usual.
TEST_F(FlightRing, AfterACrashTheCentreStaysArmedAndTheRimStillPops) {
    scene("Cliffs16");
    build();
    result->hitCollision = true;
    centre->onTriggerEnter(*otherCollider);
    EXPECT_FALSE(centre->hitRing);
    EXPECT_TRUE(centreBox->enabled());
    EXPECT_FALSE(prefs().hasKey("Cliffs16Star1"));
    rim->onTriggerEnter(*otherCollider);
    EXPECT_FALSE(rimObject->activeSelf());
    EXPECT_TRUE(playing(*pop));
    EXPECT_EQ(sounds("Duck"), 1);
}

struct PopCase {
    const char* scene;
    glm::vec3 expected;
};

// With the ring at (10, 20, 30), "Cliffs16" keeps x and takes 1.2 off z, giving (10, 3.8, 28.8).
// "Garden05" and "City01" take 0.8 off x instead, giving 9.2, and keep z. The height never follows
// the ring's 20, and in "Tutorial" the particles stay at their own (0, 5, 0).
TEST_F(FlightRing, RimPopPlacesTheParticlesByTheMapWord) {
    for (const PopCase& c :
         {PopCase{"Cliffs16", {10, 3.8f, 28.8f}}, PopCase{"Garden05", {9.2f, 5, 30}},
          PopCase{"City01", {9.2f, 4, 30}}, PopCase{"Tutorial", {0, 5, 0}}}) {
        SCOPED_TRACE(c.scene);
        restart();
        scene(c.scene);
        build();
        // Set by hand, so that the last check can show the pop clearing it.
        centre->hitRing = true;
        rim->onTriggerEnter(*otherCollider);
        const glm::vec3 at = pop->transform().position();
        // A tolerance is needed because values such as 9.2 have no exact float form.
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
        EXPECT_FALSE(centre->hitRing);
    }
}

}  // namespace
}  // namespace obstacletest
