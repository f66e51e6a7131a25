/*
 * Lets the goal tests write a dive as one chained expression that ends in .in. Each setter changes
 * its own fields and returns the same object, so calls add up.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/levels/rules/GoalEvaluator.h"

namespace rulestest {

// A dive outcome, built up one field at a time.
struct Dive {
    game::GoalInput in;
    // Sets the entry grade too, back to 0 if none is given, so an entry() call before it is lost.
    Dive& score(std::int32_t s, std::int32_t e = 0) {
        in.score = s;
        in.entry = e;
        return *this;
    }
    Dive& entry(std::int32_t e) {
        in.entry = e;
        return *this;
    }
    Dive& flips(float r) {
        in.rotationCount = r;
        return *this;
    }
    Dive& trick(std::string name, float weight = 0.0f) {
        in.trickName = std::move(name);
        in.trickPoseWeight = weight;
        return *this;
    }
    Dive& flag(game::GoalFlag f) {
        in.flags[f] = true;
        return *this;
    }
    Dive& crash() {
        in.hitCollision = true;
        return *this;
    }
    Dive& cones(std::int32_t n) {
        in.coneCounter = n;
        return *this;
    }
};

// Chained setters refer to this temporary, so copy the result or its .in within the same
// expression.
inline Dive dive() {
    return {};
}

// A water dive that meets every phrase but the crash ones.
inline const Dive everything = dive()
                                   .score(5000, 10)
                                   .flips(5)
                                   .trick("Backflip")
                                   .flag(game::GoalFlag::throughRing)
                                   .flag(game::GoalFlag::throughPipe)
                                   .flag(game::GoalFlag::throughDonut);

}  // namespace rulestest
