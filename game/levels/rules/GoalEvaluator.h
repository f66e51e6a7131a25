#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/levels/rules/GoalInput.h"
#include "game/levels/rules/GoalRow.h"

namespace game {

// score + 100 x entry, held at the ends of int: a score never wraps round to a negative one.
std::int32_t finalScore(std::int32_t score, std::int32_t entry);
// The flip count ends on a half rotation; otherwise (0 included) it is a whole flip.
bool isHalfFlip(float rotationCount);
bool isBackflipTrick(std::string_view trickName);
bool isBombTrick(std::string_view trickName);

// Whether the condition of a slot holds, whatever its path. Flight stars never hold here.
bool ruleHolds(const GoalRow& row, int slot, const GoalInput& input);

// The slots the check awards, in slot order: after a crash the crash-path slots that hold,
// otherwise the water-path slots that hold. Flight and cone stars are never among them.
std::vector<int> slotsToAward(const GoalRow& row, const GoalInput& input);

// The cone star's slot when the count is exactly the level's number; the result sequence awards it.
std::optional<int> coneSlotToAward(const GoalRow& row, const GoalInput& input);

}  // namespace game
