/*
 * Checks what obstacles do when touched: how they break, award stars, latch and set goal flags.
 * Each test sets the scene by name, since the same obstacle behaves differently from level to
 * level, then builds the obstacle and calls its trigger or collision handler directly. Where a
 * test plays several dives, restart() comes between them to clear the store, and keys that a dive
 * should find are written before scene(). Assertions then compare star keys, coins, flags and
 * sounds.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/FlagObstacles.h"
#include "game/levels/FlightObstacles.h"
#include "tests/game/levels/ObstacleFixture.h"

namespace obstacletest {
namespace {

// A crate or duck: animator, mesh collider, mesh renderer and the burst as first child.
class Smashable : public ObstacleFixture {
  protected:
    // Needs scene() to have run, because obstacle() copies the victory menu and audio pointers
    // into the component. Each call replaces box and burst, so smashed() speaks of the latest
    // object built.
    template <class T>
    T& build() {
        box = &engine().createObject("Crate");
        box->addComponent<engine::Animator>();
        box->addComponent<engine::MeshCollider>().mesh = "RingRim";
        box->addComponent<engine::MeshRenderer>();
        burst = &particles(*box, "Burst");
        return obstacle<T>(*box);
    }
    // True only if all four effects happened: animator, collider and renderer are off and the
    // burst plays. The object itself has to stay active, as the burst is its child.
    bool smashed() {
        return !box->getComponent<engine::Animator>()->enabled() &&
               !box->getComponent<engine::MeshCollider>()->enabled() &&
               !box->getComponent<engine::MeshRenderer>()->enabled() && playing(*burst);
    }
    engine::Object* box = nullptr;
    engine::Object* burst = nullptr;
};

// Two dives with one crate each: the first on an empty store, the second with the star already
// earned. The crate breaks both times but pays only in the first.
TEST_F(Smashable, CrateAwardsItsStarWithTheBonusAlsoAfterACrashAndOnlyOnce) {
    scene("Harbour02");
    auto& crate = build<game::CrateCollider>();
    result->hitCollision = true;  // the crashed body falls through it
    crate.onTriggerEnter(*otherCollider);
    EXPECT_TRUE(smashed());
    // The key drops the zero of the scene name: level "Harbour02" and slot 0 give "Harbour2Star0".
    EXPECT_EQ(key("Harbour2Star0"), 1);
    EXPECT_EQ(key("Stars"), 1);
    EXPECT_EQ(key("HarbourStars"), 1);
    EXPECT_EQ(result->coins, 20);
    EXPECT_EQ(result->level, 20);
    // Still false although the key is now 1. In the second dive, where the key was 1 before
    // scene() ran, it is true, so it tells what was earned before the dive.
    EXPECT_FALSE(goal->hasGot[0]);
    EXPECT_EQ(sounds("Crate"), 1);

    restart();  // a later dive, the key already 1
    // Must precede scene(), so that the goal finds the star earned when it is set up.
    prefs().setInt("Harbour2Star0", 1);
    scene("Harbour02");
    build<game::CrateCollider>().onTriggerEnter(*otherCollider);
    EXPECT_TRUE(smashed());
    // Asks for the key's existence instead of a value of 0, which proves that the total was not
    // even written.
    EXPECT_FALSE(prefs().hasKey("Stars"));
    EXPECT_EQ(result->coins, 0);
    EXPECT_TRUE(goal->hasGot[0]);
}

// Breaking and its sound do not depend on the level; only the award does.
TEST_F(Smashable, CrateOutsideItsLevelsBreaksAndAwardsNothing) {
    scene("Harbour05");
    build<game::CrateCollider>().onTriggerEnter(*otherCollider);
    EXPECT_TRUE(smashed());
    EXPECT_EQ(sounds("Crate"), 1);
    EXPECT_FALSE(prefs().hasKey("Stars"));
    EXPECT_EQ(result->coins, 0);
}

// One duck gets both contacts. The first comes after a crash and must leave it whole and silent,
// and the second, with the crash flag cleared, must still smash it and pay. Had the first contact
// used the duck up, the second would fail.
TEST_F(Smashable, DuckAwardsInFlightAndStaysArmedAfterACrash) {
    scene("Garden17");
    auto& duck = build<game::DuckTrigger>();
    result->hitCollision = true;
    duck.onTriggerEnter(*otherCollider);
    EXPECT_FALSE(playing(*burst));
    EXPECT_TRUE(box->getComponent<engine::MeshCollider>()->enabled());
    EXPECT_EQ(sounds("Duck"), 0);
    result->hitCollision = false;
    duck.onTriggerEnter(*otherCollider);
    EXPECT_TRUE(smashed());
    EXPECT_EQ(key("Garden17Star1"), 1);
    EXPECT_EQ(result->coins, 20);
    EXPECT_EQ(sounds("Duck"), 1);

    restart();
    scene("Garden08");  // not a duck level: nothing at all
    build<game::DuckTrigger>().onTriggerEnter(*otherCollider);
    EXPECT_FALSE(playing(*burst));
    EXPECT_EQ(sounds("Duck"), 0);
}

// The lantern, the ice cream and the wrecking ball: the latch comes before the scene test.
template <class T>
struct Latched {
    // The obstacles name their latch fields differently. Each specialisation returns a reference
    // to the right one, which lets check() be written once; a new obstacle type needs its own
    // specialisation to be used there.
    static bool& latch(T& c);
};
template <>
bool& Latched<game::StreetCollider>::latch(game::StreetCollider& c) {
    return c.hitLatern;
}
template <>
bool& Latched<game::IceCreamCollider>::latch(game::IceCreamCollider& c) {
    return c.hitIceCream;
}
template <>
bool& Latched<game::WreckingCollision>::latch(game::WreckingCollision& c) {
    return c.gotHit;
}

class LatchedObstacle : public ObstacleFixture {
  protected:
    // Plays three dives with obstacle type T: one where the star is already earned, one on an
    // empty store, and one in a level where T awards nothing. starKey must be the key that T
    // awards in the given level.
    template <class T>
    void check(const std::string& level, const std::string& starKey) {
        SCOPED_TRACE(level);
        restart();
        prefs().setInt(starKey, 1);  // the first contact finds the star earned
        scene(level);
        engine::Object& o = engine().createObject("Obstacle");
        T& c = obstacle<T>(o);
        const engine::Collision hit{otherCollider, otherCollider, {}, {}, {}};
        c.onCollisionEnter(hit);
        EXPECT_TRUE(Latched<T>::latch(c));
        // With the key at 0 a contact could earn the star again, so no award here proves that the
        // latch stops it and not the earned star. It also shows that the first contact uses the
        // obstacle up even when it pays nothing.
        prefs().setInt(starKey, 0);
        c.onCollisionEnter(hit);  // latched: nothing, even with the key back at 0
        EXPECT_EQ(key(starKey), 0);
        EXPECT_EQ(result->coins, 0);

        restart();
        scene(level);
        T& fresh = obstacle<T>(engine().createObject("Obstacle"));
        fresh.onCollisionEnter(hit);
        EXPECT_EQ(key(starKey), 1);
        EXPECT_EQ(result->coins, 20);

        restart();
        // The contact still sets the latch here, because that happens before the level is looked
        // at.
        scene("City10");  // outside its rows: only the latch
        T& stray = obstacle<T>(engine().createObject("Obstacle"));
        stray.onCollisionEnter(hit);
        EXPECT_TRUE(Latched<T>::latch(stray));
        EXPECT_FALSE(prefs().hasKey("Stars"));
    }
};

// Level names are padded to two digits and star keys are not: "City05" goes with "City5Star0",
// while "Harbour15" stays "Harbour15Star0". The wrecking ball is checked twice because it awards
// in two levels.
TEST_F(LatchedObstacle, FirstContactOfTheSceneDecides) {
    check<game::StreetCollider>("City05", "City5Star0");
    check<game::IceCreamCollider>("City07", "City7Star0");
    check<game::WreckingCollision>("Harbour04", "Harbour4Star0");
    check<game::WreckingCollision>("Harbour15", "Harbour15Star0");
}

TEST_F(ObstacleFixture, WreckingBallSwooshPlaysOnEveryCall) {
    scene("Harbour15");
    auto& woosh = obstacle<game::WreckingWoosh>(engine().createObject("Ball"));
    // The first call goes by method name through the type registry and the second directly. Both
    // have to play, which gives the count of 2 and shows that this handler has no latch.
    ASSERT_TRUE(engine::TypeRegistry::instance().invoke(woosh.object(), "onPlayWoosh"));
    woosh.onPlayWoosh();
    EXPECT_EQ(sounds("Woosh"), 2);
}

// One setter in one place. The scene name and the name of the setter's parent together choose the
// flag.
struct FlagCase {
    const char* setter;
    const char* scene;
    const char* parent;
    const char* flag;  // nullptr: nothing is set
};

TEST_F(ObstacleFixture, FlagSettersSetTheirRowsFlagOnly) {
    // The three "Harbour28" rows differ only in the parent: "Pipe (2)" and "Pipe (1)" have a flag
    // each, and plain "Pipe" sets none. The other rows with nullptr put a setter in a level where
    // it has no effect.
    const FlagCase cases[] = {
        {"DonutTrigger", "City12", "Level", "throughDonut"},
        {"DonutTrigger", "City04", "Level", nullptr},
        {"PipeTrigger", "Harbour19", "Level", "throughPipe"},
        {"PipeTrigger", "Harbour28", "Pipe (2)", "throughPipe2"},
        {"PipeTrigger", "Harbour28", "Pipe (1)", "throughPipe1"},
        {"PipeTrigger", "Harbour28", "Pipe", nullptr},
        {"TrashTrigger", "City08", "Level", "inTrash"},
        {"TrashTrigger", "Garden17", "Level", nullptr},
        {"TrashCollider", "Garden21", "Level", "inTrash"},
        {"BasketCollider", "Garden26", "Level", "throughBasket"},
        {"TireTrigger", "Harbour22", "Level", "throughTire"},
        {"BarellTrigger", "Western17", "Level", "inBarell"},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " in " + c.scene + " under " + c.parent);
        restart();
        scene(c.scene);
        // The setter goes on a child, so that the object it finds as its parent carries the name
        // from the row.
        engine::Object& holder = engine().createObject(c.parent).createChild("Trigger");
        auto& setter =
            holder.addComponent(engine::TypeRegistry::instance().find(c.setter)->create());
        // Created by name, the setter is known only by its base type, so the link is set through a
        // cast to the class that declares it.
        if (auto* f = dynamic_cast<game::FlagSetter*>(&setter)) f->victoryMenu = vm;
        if (auto* b = dynamic_cast<game::BarellTrigger*>(&setter)) b->victoryMenu = vm;
        const bool ringBefore = goal->throughRing;
        setter.onTriggerEnter(*otherCollider);
        setter.onTriggerEnter(*otherCollider);  // later entries change nothing
        // Goes through the whole flag list, so writing a wrong flag or a second one fails as well.
        // With a null c.flag, want is false for each of them.
        for (game::GoalFlag flag : game::allGoalFlags()) {
            const bool want = c.flag && game::goalFlagName(flag) == c.flag;
            EXPECT_EQ((*goal)[flag], want) << game::goalFlagName(flag);
        }
        EXPECT_EQ(goal->throughRing, ringBefore);
    }
}

TEST_F(ObstacleFixture, ConeCountsOnceOnAnythingButCollisionTaggedObjects) {
    scene("Garden12");
    auto& cone = obstacle<game::ConeCollision>(engine().createObject("Cone"));
    engine::Object& ground = engine().createObject("Ground");
    // Contact with this tag must leave the cone unlatched. If it set gotHit, the real contacts
    // below would no longer count.
    ground.setTag("Collision");
    auto& groundCollider = ground.addComponent<engine::BoxCollider>();
    cone.onCollisionEnter({&cone, &groundCollider, {}, {}, {}});
    EXPECT_FALSE(cone.gotHit);
    EXPECT_EQ(goal->coneCounter, 0);
    // Three contacts with the same body raise the counter by one in total.
    for (int i = 0; i < 3; ++i) cone.onCollisionEnter({&cone, otherCollider, {}, {}, {}});
    EXPECT_EQ(goal->coneCounter, 1);
    int coneSounds = 0;
    // Compares only the start of the name, so a sound with more text after "Cone" is counted too.
    for (auto& c : audio->children()) coneSounds += c->name().starts_with("Cone") ? 1 : 0;
    EXPECT_EQ(coneSounds, 1);

    restart();
    // Outside its level the cone does not even latch, unlike the lantern, ice cream and wrecking
    // ball, which latch in any level tested here.
    scene("Garden13");
    auto& stray = obstacle<game::ConeCollision>(engine().createObject("Cone"));
    stray.onCollisionEnter({&stray, otherCollider, {}, {}, {}});
    EXPECT_FALSE(stray.gotHit);
    EXPECT_TRUE(audio->children().empty());
}

}  // namespace
}  // namespace obstacletest
