/*
 * Decides from a dive's recorded input which star slots of a level are earned. slotsToAward takes
 * the crash or water slots from the row and keeps those whose rule holds, while the cone star goes
 * its own way through coneSlotToAward. The functions only read their arguments and return slot
 * numbers, so marking and paying a star is left to the caller.
 */
#include "game/levels/rules/GoalEvaluator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Saturating.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 7> kBackflipTricks{
    "Backflip",        "Backflip Pike",           "Reverse Backflip", "Reverse Backflip Pike",
    "Backflip Layout", "Reverse Backflip Layout", "Backflip Grab",
};

constexpr std::array<std::string_view, 2> kBombTricks{"Cannonball", "Board Bomb"};

constexpr float kBombPoseWeight = 0.5f;

bool allSet(const GoalFlags& flags, const std::vector<GoalFlag>& read) {
    return std::all_of(read.begin(), read.end(), [&](GoalFlag f) { return flags[f]; });
}

}  // namespace

std::int32_t finalScore(std::int32_t score, std::int32_t entry) {
    // The sum is formed in double, so it cannot overflow int before it is clamped. A score of 1250
    // with entry 8 gives 2050.
    return engine::saturatingInt(static_cast<double>(score) + 100.0 * entry);
}

bool isHalfFlip(float rotationCount) {
    // Any fraction counts: 2.5 is a half flip, 3.0 is not. NaN and infinity are refused first.
    return std::isfinite(rotationCount) && rotationCount != std::trunc(rotationCount);
}

bool isBackflipTrick(std::string_view trickName) {
    return std::find(kBackflipTricks.begin(), kBackflipTricks.end(), trickName) !=
           kBackflipTricks.end();
}

bool isBombTrick(std::string_view trickName) {
    return std::find(kBombTricks.begin(), kBombTricks.end(), trickName) != kBombTricks.end();
}

bool ruleHolds(const GoalRow& row, int slot, const GoalInput& in) {
    // at() throws std::out_of_range for a slot the row lacks; a negative slot turns into a huge
    // index and throws too.
    const StarRule& rule = row.slots.at(static_cast<std::size_t>(slot));
    // A kind that reads no flag gives an empty list, for which allSet is true. That is how a plain
    // crash rule holds: reaching the crash path is its whole condition, and slotsToAward has
    // already chosen that path.
    const bool flagsSet = allSet(in.flags, row.flagsRead(slot));
    switch (rule.kind) {
        case StarKind::score:
            return finalScore(in.score, in.entry) >= static_cast<std::int32_t>(rule.value);
        case StarKind::entryAbove:
            // The grade must be beaten, not matched: a value of 7 needs an entry of 8 or more.
            return in.entry >= static_cast<std::int32_t>(rule.value) + 1;
        case StarKind::entryTen:
            return in.entry == 10;
        case StarKind::flips:
            return in.rotationCount >= static_cast<float>(rule.value);
        case StarKind::halfFlip:
            return isHalfFlip(in.rotationCount);
        case StarKind::wholeFlip:
            return !isHalfFlip(in.rotationCount);
        case StarKind::backflipFlips:
            return isBackflipTrick(in.trickName) &&
                   in.rotationCount >= static_cast<float>(rule.value);
        case StarKind::bombTrick:
            return isBombTrick(in.trickName) && in.trickPoseWeight >= kBombPoseWeight;
        case StarKind::ringFlagBackflip:
        case StarKind::pipeFlagBackflip:
            return flagsSet && isBackflipTrick(in.trickName);
        case StarKind::ringFlag:
        case StarKind::ringFlags:
        case StarKind::secondRingFlag:
        case StarKind::pipeFlag:
        case StarKind::pipeFlags:
        case StarKind::secondPipeFlag:
        case StarKind::donutFlag:
        case StarKind::basketWaterOrCrash:
        case StarKind::crash:
        case StarKind::crashTrash:
        case StarKind::crashTire:
        case StarKind::crashBarrel:
        case StarKind::crashBasket:
            return flagsSet;
        case StarKind::cones:
            // The count must match exactly; with a value of 5, six cones miss the star.
            return in.coneCounter == static_cast<std::int32_t>(rule.value);
        case StarKind::flightRing:
        case StarKind::flightCrate:
        case StarKind::flightDuck:
        case StarKind::flightLantern:
        case StarKind::flightIceCream:
        case StarKind::flightWreckingBall:
            // These stars are awarded during the flight, so the final check must not award them
            // again.
            return false;
    }
    return false;
}

std::vector<int> slotsToAward(const GoalRow& row, const GoalInput& input) {
    std::vector<int> out;
    for (int slot : input.hitCollision ? row.crashPathSlots() : row.waterPathSlots()) {
        if (ruleHolds(row, slot, input)) out.push_back(slot);
    }
    return out;
}

std::optional<int> coneSlotToAward(const GoalRow& row, const GoalInput& input) {
    const std::optional<ConeRule> rule = row.coneRule();
    if (rule && input.coneCounter == rule->count) return rule->slot;
    return std::nullopt;
}

}  // namespace game
