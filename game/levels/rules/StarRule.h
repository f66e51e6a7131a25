#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

// One kind per phrase of the goal tables; the JSON names are these enumerator names.
enum class StarKind {
    score,       // score + 100 x entry >= T
    entryAbove,  // entry > N
    entryTen,    // entry == 10
    flips,       // rotationCount >= R
    halfFlip,
    wholeFlip,
    backflipFlips,   // a backflip-family trick and rotationCount >= R
    bombTrick,       // a bomb trick whose pose is at least half blended in
    ringFlag,        // throughRing; throughRing1 in a two-ring level
    ringFlags,       // throughRing1 and throughRing2
    secondRingFlag,  // throughRing2
    pipeFlag,        // throughPipe; throughPipe1 in a two-pipe level
    pipeFlags,       // throughPipe1 and throughPipe2
    secondPipeFlag,  // throughPipe2
    donutFlag,
    ringFlagBackflip,    // throughRing and a backflip-family trick, flips not tested
    pipeFlagBackflip,    // throughPipe and a backflip-family trick, flips not tested
    basketWaterOrCrash,  // throughBasket, on either path
    crash,
    crashTrash,
    crashTire,
    crashBarrel,
    crashBasket,
    flightRing,
    flightCrate,
    flightDuck,
    flightLantern,
    flightIceCream,
    flightWreckingBall,
    cones,  // coneCounter == K, decided by the result sequence
};

// When a star is decided: by the check after a water entry, after a crash, after either; by an
// obstacle during the flight; or by the result sequence from the cone count.
enum class StarPath { water, crash, both, flight, cone };

// What the constant of a kind is, if it has one.
enum class StarValue {
    none,
    threshold,  // T: an integer score
    grade,      // N: an entry grade
    flipCount,  // R: flips in steps of 0.5
    coneCount,  // K: a number of cones
};

struct StarRule {
    StarKind kind = StarKind::score;
    // T, N, R or K; 0 for the kinds without a constant.
    double value = 0.0;
};

std::span<const StarKind> allStarKinds();
std::string_view starKindName(StarKind kind);
std::optional<StarKind> starKindFromName(std::string_view name);
StarPath starPath(StarKind kind);
StarValue starValue(StarKind kind);
bool isFlightStar(StarKind kind);

}  // namespace game
