/*
 * Checks how a level's goal turns the result of a dive into stars. A typical test makes the goal
 * of a scene, writes the dive into the VictoryMenu record and the goal's own flags, calls
 * onCalcVictory and reads back the saved keys and hasGot. make has to come first, since it sets
 * the pointers that trick and the tests write through. Mind the sense of hasGot: after the check,
 * false marks a star this dive has just earned, and true marks one that was held before or was
 * missed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/PoseRig.h"
#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"
#include "tests/support/GameFixture.h"

namespace {

using game::LevelGoal;

// A "VictoryMenu" object with the record and the goal component the scene file would name.
class Goal : public test::GameFixture {
  public:
    // Attaches the record before the goal, and finds the goal type by name as scene plus "Vic".
    // Each call builds a new object and moves vmObject, result and goal to it, so the pointers
    // refer to the latest scene. An unknown scene throws, which ends the test instead of leaving
    // goal null.
    LevelGoal& make(const std::string& scene) {
        vmObject = &engine().createObject("VictoryMenu");
        result = &vmObject->addComponent<game::VictoryMenu>();
        const auto* info = engine::TypeRegistry::instance().find(scene + "Vic");
        if (!info) throw std::runtime_error("no goal type for " + scene);
        goal = dynamic_cast<LevelGoal*>(&vmObject->addComponent(info->create()));
        return *goal;
    }
    // Makes a rig whose object name says which trick was flown and sets it as the active flip. The
    // weight matters for the bomb slot, which is earned at 0.5 and missed at 0.49; flip tricks
    // leave it at 0.
    void trick(const std::string& name, float weight = 0.0f) {
        engine::Object& rig = engine().createObject(name);
        rig.addComponent<engine::PoseRig>().setWeight(weight);
        result->activeFlip = &rig;
    }
    int key(const std::string& k) { return prefs().getInt(k); }

    engine::Object* vmObject = nullptr;
    game::VictoryMenu* result = nullptr;
    LevelGoal* goal = nullptr;
};

TEST_F(Goal, EveryLevelSceneHasAGoalNameWithItsStarCount) {
    int names = 0;
    for (const auto& name : engine::TypeRegistry::instance().names())
        if (name.ends_with("Vic")) ++names;
    EXPECT_EQ(names, 191);
    const std::pair<const char*, size_t> counts[] = {
        {"Garden01", 2}, {"Garden04", 3}, {"Garden08", 4}, {"Garden31", 5}, {"Ice32", 5}};
    for (auto [scene, stars] : counts) {
        LevelGoal& g = make(scene);
        EXPECT_EQ(g.scene(), scene);
        EXPECT_EQ(g.hasGot, std::vector<bool>(stars, false)) << scene;
    }
    EXPECT_EQ(engine::TypeRegistry::instance().find("Garden32Vic"), nullptr);
    EXPECT_EQ(engine::TypeRegistry::instance().find("Tutorial0Vic"), nullptr);
}

TEST_F(Goal, AwardStarCountsANewStarOnceAndMarksIt) {
    LevelGoal& g = make("City10");
    prefs().setInt("Stars", 7);
    prefs().setInt("CityStars", 2);
    // The return value says whether the star was held before, so the first award gives false and
    // leaves hasGot false. It writes the star key and raises both tallies by one, 7 to 8 and 2 to
    // 3; the second award only sets hasGot.
    EXPECT_FALSE(g.awardStar("City10Star3", 3, "City"));
    EXPECT_EQ(key("City10Star3"), 1);
    EXPECT_EQ(key("Stars"), 8);
    EXPECT_EQ(key("CityStars"), 3);
    EXPECT_FALSE(g.hasGot[3]);

    EXPECT_TRUE(g.awardStar("City10Star3", 3, "City"));
    EXPECT_TRUE(g.hasGot[3]);
    EXPECT_EQ(key("Stars"), 8);
    EXPECT_EQ(key("CityStars"), 3);
}

TEST_F(Goal, AnyNonZeroStarKeyCountsAsEarned) {
    LevelGoal& g = make("City10");
    // The award tests for non-zero and not for 1, so the 2 stays as it is and no tally is created.
    prefs().setInt("City10Star0", 2);
    EXPECT_TRUE(g.awardStar("City10Star0", 0, "City"));
    EXPECT_EQ(key("City10Star0"), 2);
    EXPECT_FALSE(prefs().hasKey("Stars"));
}

TEST_F(Goal, AnAwardOutsideTheLevelsSlotsNamesTheGoal) {
    LevelGoal& g = make("Garden01");
    try {
        // Garden01 has slots 0 and 1. The key drops the zero of the level number, while the type
        // name in the message keeps it. The throw must come before the tally is written.
        g.awardStar("Garden1Star2", 2, "Garden");
        ADD_FAILURE() << "slot 2 of a two-star level was awarded";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Garden01Vic"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(prefs().hasKey("Stars"));
}

// One slot of one level: does this dive earn it?
struct SlotCase {
    const char* scene;
    int slot;
    std::function<void(Goal&)> dive;
    bool earned;
    const char* what;
};

// Sets dives that just earn a star against dives that just miss it, for the different kinds of
// goal. Score slots compare the score plus 100 for each point of entry: 150 + 100 x 1 = 250 earns
// Garden02, while 149 gives 249 and does not.
TEST_F(Goal, EveryPhraseAtItsBoundaryOnItsPath) {
    auto score = [](int s, int e) {
        return [=](Goal& t) {
            t.result->score = s;
            t.result->entry = e;
        };
    };
    auto entry = [](int e) { return [=](Goal& t) { t.result->entry = e; }; };
    auto flips = [](float r) { return [=](Goal& t) { t.result->rotationCount = r; }; };
    auto trickFlips = [](const char* name, float r) {
        return [=](Goal& t) {
            t.trick(name);
            t.result->rotationCount = r;
        };
    };
    auto bomb = [](const char* name, float w) { return [=](Goal& t) { t.trick(name, w); }; };
    // hitCollision alone makes the dive a crash; flags, when given, adds what the diver met on the
    // way.
    auto crash = [](std::function<void(LevelGoal&)> flags = nullptr) {
        return [=](Goal& t) {
            t.result->hitCollision = true;
            if (flags) flags(*t.goal);
        };
    };
    // Leaves hitCollision unset, which makes the dive a water entry.
    auto water = [](std::function<void(LevelGoal&)> flags, const char* name = nullptr) {
        return [=](Goal& t) {
            if (name) t.trick(name);
            flags(*t.goal);
        };
    };
    const SlotCase cases[] = {
        {"Garden02", 0, score(150, 1), true, "score 150 + 100 x 1 >= 250"},
        {"Garden02", 0, score(149, 1), false, "249 < 250"},
        {"Garden05", 0, score(1150, 1), true, "1250 >= 1250"},
        {"Garden05", 0, score(1149, 1), false, "1249 < 1250"},
        {"Garden01", 1, entry(3), true, "entry 3 > 2"},
        {"Garden01", 1, entry(2), false, "entry 2 > 2"},
        {"Garden19", 1, entry(10), true, "entry > 9 needs a 10"},
        {"Garden19", 1, entry(9), false, "entry 9 > 9"},
        {"Garden29", 1, entry(10), true, "entry = 10"},
        {"Garden29", 1, entry(9), false, "entry 9 = 10"},
        {"Garden03", 1, flips(1.5f), true, "1.5 flips >= 1.5"},
        {"Garden03", 1, flips(1.0f), false, "1 flip >= 1.5"},
        {"Garden20", 0, flips(0.5f), true, "0.5 is a half flip"},
        {"Garden20", 0, flips(2.5f), true, "2.5 is a half flip"},
        {"Garden20", 0, flips(3.0f), false, "3 is no half flip"},
        {"Garden20", 0, flips(0.0f), false, "0 is no half flip"},
        {"Garden21", 2, flips(0.0f), true, "0 counts as whole"},
        {"Garden21", 2, flips(3.0f), true, "3 is whole"},
        {"Garden21", 2, flips(2.5f), false, "2.5 is not whole"},
        {"Garden12", 0, trickFlips("Backflip Pike", 2.0f), true, "backflip family, 2 >= 2"},
        {"Garden12", 0, trickFlips("Backflip Pike", 1.5f), false, "backflip family, 1.5 >= 2"},
        {"Garden12", 0, trickFlips("Frontflip", 5.0f), false, "not a backflip"},
        {"Garden25", 4, trickFlips("Backflip Pike", 2.0f), false, "2 >= 2.5"},
        {"Garden25", 4, trickFlips("Reverse Backflip Layout", 2.5f), true, "2.5 >= 2.5"},
        {"Garden20", 2, bomb("Cannonball", 0.5f), true, "bomb pose at 0.5"},
        {"Garden20", 2, bomb("Cannonball", 0.49f), false, "bomb pose at 0.49"},
        {"Garden20", 2, bomb("Board Bomb", 1.0f), true, "board bomb"},
        {"Garden20", 2, bomb("Candle", 1.0f), false, "not a bomb trick"},
        {"Garden10", 3, water([](LevelGoal& g) { g.throughRing = true; }), true, "ring flag"},
        {"Garden10", 3, water([](LevelGoal&) {}), false, "ring missed"},
        {"Garden18", 0, water([](LevelGoal& g) { g.throughRing1 = g.throughRing2 = true; }), true,
         "both rings"},
        {"Garden18", 0, water([](LevelGoal& g) { g.throughRing1 = true; }), false, "one ring"},
        {"Harbour06", 0, water([](LevelGoal& g) { g.throughPipe = true; }), true, "pipe flag"},
        {"Harbour28", 0, water([](LevelGoal& g) { g.throughPipe1 = g.throughPipe2 = true; }), true,
         "both pipes"},
        {"Harbour28", 0, water([](LevelGoal& g) { g.throughPipe2 = true; }), false, "one pipe"},
        {"City03", 0, water([](LevelGoal& g) { g.throughDonut = true; }), true, "donut"},
        {"Harbour26", 0, water([](LevelGoal& g) { g.throughRing = true; }, "Backflip"), true,
         "ring and backflip, no flips needed"},
        {"Harbour26", 0, water([](LevelGoal& g) { g.throughRing = true; }, "Frontflip"), false,
         "ring without a backflip"},
        {"Harbour25", 0, water([](LevelGoal& g) { g.throughPipe = true; }, "Backflip Grab"), true,
         "pipe and backflip"},
        {"Harbour25", 0, water([](LevelGoal&) {}, "Backflip Grab"), false, "backflip, no pipe"},
        {"Garden14", 0, water([](LevelGoal& g) { g.throughBasket = true; }), true, "basket, water"},
        {"Garden14", 0, crash([](LevelGoal& g) { g.throughBasket = true; }), true, "basket, crash"},
        {"Garden14", 0, crash(), false, "crash without the basket"},
        {"Garden04", 1, crash(), true, "crash star"},
        {"Garden04", 1, flips(1.0f), false, "a water entry never earns a crash star"},
        {"Garden04", 0,
         [](Goal& t) {
             // Five flips count for nothing here once hitCollision is set, as a crash can only
             // earn slots that accept one.
             t.result->rotationCount = 5.0f;
             t.result->hitCollision = true;
         },
         false, "a crash never earns flips"},
        {"Garden17", 0, crash([](LevelGoal& g) { g.inTrash = true; }), true, "crash into trash"},
        {"Garden17", 0, crash(), false, "crash beside the trash"},
        {"Garden17", 0, water([](LevelGoal& g) { g.inTrash = true; }), false, "trash, no crash"},
        {"Harbour22", 0, crash([](LevelGoal& g) { g.throughTire = true; }), true, "tire crash"},
        {"Garden26", 1, crash([](LevelGoal& g) { g.throughBasket = true; }), true, "basket crash"},
        {"Garden26", 1, water([](LevelGoal& g) { g.throughBasket = true; }), false,
         "basket crash star, water"},
        {"Ice03", 0, water([](LevelGoal& g) { g.throughRing = true; }), true, "ice ring flag"},
    };
    for (const SlotCase& c : cases) {
        // Without a restart, a star saved by an earlier case of the same slot would be taken as
        // held before: Garden20 slot 0 is earned with 0.5 and again with 2.5.
        restart();
        LevelGoal& g = make(c.scene);
        c.dive(*this);
        g.onCalcVictory();
        const std::string k = g.row().starKey(c.slot);
        EXPECT_EQ(key(k), c.earned ? 1 : 0) << c.scene << " slot " << c.slot << ": " << c.what;
        // An earned slot ends as false and a missed one as true, though a missed star saves no
        // key: Garden01 slot 1 ends false with entry 3 and true with entry 2.
        EXPECT_EQ(g.hasGot[static_cast<size_t>(c.slot)], !c.earned) << c.what;
    }
}

TEST_F(Goal, ACrashWithoutCrashStarsWritesNothingWhateverTheDiveMet) {
    LevelGoal& g = make("Garden10");
    // In the water the ring flag alone would earn slot 3. The crash closes all four slots, and not
    // even a tally of 0 is written.
    result->hitCollision = true;
    result->rotationCount = 3.0f;
    result->score = 3000;
    result->entry = 10;
    g.throughRing = true;
    g.onCalcVictory();
    EXPECT_EQ(g.hasGot, std::vector<bool>(4, true));
    EXPECT_TRUE(prefs().values().empty());
}

TEST_F(Goal, OneDiveEarnsEveryStarItMeetsAndLaterDivesNoneAgain) {
    LevelGoal& g = make("Garden01");
    result->rotationCount = 1.0f;
    result->entry = 3;
    g.onCalcVictory();
    EXPECT_EQ(g.hasGot, (std::vector<bool>{false, false}));
    EXPECT_EQ(key("Stars"), 2);
    EXPECT_EQ(key("GardenStars"), 2);
    EXPECT_EQ(key("Garden1Star0"), 1);
    EXPECT_EQ(key("Garden1Star1"), 1);

    // The same dive checked again stands for a later one: both stars are now held, so the tally
    // stays at 2.
    g.onCalcVictory();
    EXPECT_EQ(g.hasGot, (std::vector<bool>{true, true}));
    EXPECT_EQ(key("Stars"), 2);
}

TEST_F(Goal, TwoCrashStarsComeInSlotOrderOnOneCrash) {
    LevelGoal& g = make("Western17");
    result->hitCollision = true;
    // With the crash, this flag completes slots 0 and 4; the three slots between are missed and
    // end as true.
    g.inBarell = true;
    g.onCalcVictory();
    EXPECT_EQ(g.hasGot, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(key("WesternStars"), 2);
    EXPECT_EQ(key("Western17Star0"), 1);
    EXPECT_EQ(key("Western17Star4"), 1);
}

TEST_F(Goal, AFlightStarIsMarkedOldByTheCheckAndItsTalliesStay) {
    LevelGoal& g = make("Garden05");
    // The ring awards its star during the flight and adds its bonus to the tallies.
    EXPECT_FALSE(g.awardStar(g.row().starKey(2), 2, "Garden"));
    result->coins += 20;
    result->level += 20;
    // Far below the 1250 that slot 0 asks for, so the check adds no star of its own and the tally
    // of 1 comes from the flight.
    result->score = 100;
    g.onCalcVictory();
    EXPECT_TRUE(g.hasGot[2]);
    EXPECT_EQ(key("Garden5Star2"), 1);
    EXPECT_EQ(key("Stars"), 1);
    EXPECT_EQ(result->coins, 20);
    EXPECT_EQ(result->level, 20);
}

TEST_F(Goal, FindTakesTheGoalOfTheExactScene) {
    LevelGoal& g = make("Harbour05");
    EXPECT_EQ(LevelGoal::find(*vmObject, "Harbour05"), &g);
    // The short form of the number, as the star keys use it, does not match a scene.
    EXPECT_EQ(LevelGoal::find(*vmObject, "Harbour5"), nullptr);
    EXPECT_EQ(LevelGoal::find(*vmObject, "Tutorial"), nullptr);
}

}  // namespace
