/*
 * Checks the finger-event form of a dive: reading and writing its text, the test for whether a
 * person could do it, and the small shifts that make variants of it. The jump frame is passed on
 * its own, since a dive without a jump tap still jumps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "tools/starsearch/Person.h"

namespace {

using starsearch::PersonDive;
namespace person = starsearch::person;

TEST(PersonDive, ReadsAndWritesTheFingerEvents) {
    for (const char* input : {"tap@5", "tap@5 tap@21", "tap@5 hold@131-1200",
                              "tap@5 tap@35 hold@45-80", "tap@5 tap@14 tap@22 hold@30-1200"})
        EXPECT_EQ(PersonDive::parse(input).input(), input);
    // Events must rise in time, begin with a tap and end with the hold if there is one; up to
    // three taps are taken.
    for (const char* bad : {"", "hold@5-9", "tap@5 tap@x", "tap@9 tap@5", "tap@5 down@7",
                            "tap@5 hold@9-12 tap@20", "tap@1 tap@2 tap@3 tap@4"})
        EXPECT_THROW(PersonDive::parse(bad), std::invalid_argument) << bad;
}

TEST(PersonDive, APersonPressesAgainNoSoonerThanSixFramesAfterTheJump) {
    struct Case {
        const char* input;
        int jumpFrame;
        bool person;
    };
    // The gap after the jump decides: 27 - 21 = 6 passes, 23 - 21 = 2 does not. The aim counts
    // too, with 21 - 5 = 16 frames enough and 15 too few.
    for (const Case& c :
         {Case{"tap@5 tap@21 hold@23-1200", 21, false}, Case{"tap@5 tap@21 hold@27-1200", 21, true},
          Case{"tap@5 tap@20", 20, false},  // the game ignores a tap this early
          Case{"tap@5 hold@128-1200", 125, false}, Case{"tap@5 hold@131-1200", 125, true},
          Case{"tap@5", 125, true}})
        EXPECT_EQ(starsearch::isPersonDive(PersonDive::parse(c.input), c.jumpFrame), c.person)
            << c.input;
}

TEST(PersonDive, VariantsMoveEveryEventByAFewFramesInOrder) {
    // Its 22 - 5 = 17 frames of aim are near the shortest allowed, so some shifts bring the jump
    // tap too early and give variants with an ignored tap and a new one.
    const PersonDive held = PersonDive::parse("tap@5 tap@22 hold@28-90");
    const PersonDive toEnd = PersonDive::parse("tap@5 hold@131-1200");
    bool retapped = false, moved = false;
    for (int i = 0; i < 200; ++i) {
        const PersonDive v = starsearch::jittered(held, "Garden5Star0", i);
        // The same dive, key and index must give the same variant again.
        EXPECT_EQ(v.input(), starsearch::jittered(held, "Garden5Star0", i).input());
        EXPECT_LE(std::abs(v.firstTap - held.firstTap), person::jitter);
        EXPECT_GE(v.jumpTap - v.firstTap, person::minAim);
        if (v.ignoredTap) {
            retapped = true;
            EXPECT_LT(v.ignoredTap - v.firstTap, person::minAim);
            EXPECT_LE(v.jumpTap - v.firstTap, person::minAim + person::jitter);
        } else {
            EXPECT_LE(std::abs(v.jumpTap - held.jumpTap), person::jitter);
        }
        EXPECT_GT(v.holdStart, v.jumpTap);
        EXPECT_GT(v.holdEnd, v.holdStart);
        EXPECT_LE(std::abs(v.holdEnd - held.holdEnd), person::jitter);
        moved = moved || v.input() != held.input();
        const PersonDive w = starsearch::jittered(toEnd, "Ice3Star1", i);
        EXPECT_EQ(w.jumpTap, 0);
        EXPECT_EQ(w.holdEnd, starsearch::maxDiveFrames);  // held to the end whatever the hand
        EXPECT_LE(std::abs(w.holdStart - toEnd.holdStart), person::jitter);
    }
    EXPECT_TRUE(retapped);
    EXPECT_TRUE(moved);
    // The star key also shapes the shifts, so the same dive and index differ between these two
    // stars.
    EXPECT_NE(starsearch::jittered(held, "Garden5Star0", 0).input(),
              starsearch::jittered(held, "Garden5Star1", 0).input());
}

}  // namespace
