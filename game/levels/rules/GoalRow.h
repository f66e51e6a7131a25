#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/levels/rules/GoalFlags.h"
#include "game/levels/rules/StarRule.h"

namespace game {

struct FlightStar {
    int slot = 0;
    StarKind kind = StarKind::flightRing;  // which obstacle awards it
};

struct ConeRule {
    int slot = 0;
    int count = 0;  // the exact number of knocked cones that earns the star
};

// One level's goals: its star rules in slot order and the goal flags its component keeps.
struct GoalRow {
    std::string scene;  // "Garden07"
    std::string map;    // "Garden"
    int level = 0;      // 7
    std::vector<StarRule> slots;
    std::vector<GoalFlag> flags;  // in the component's field order

    int starCount() const { return static_cast<int>(slots.size()); }
    // "Garden7": the map word and the level number without padding.
    std::string levelPrefix() const;
    // "Garden7Star2".
    std::string starKey(int slot) const;
    // "GardenStars".
    std::string mapStarsKey() const;

    bool declares(GoalFlag flag) const;
    // The flags the rule of a slot needs true. A two-ring (two-pipe) level keeps no single ring
    // (pipe) flag, so its plain ring (pipe) rule reads the first of the pair.
    std::vector<GoalFlag> flagsRead(int slot) const;

    // The slots the check tests after a crash, and after a water entry, in slot order.
    std::vector<int> crashPathSlots() const;
    std::vector<int> waterPathSlots() const;
    std::vector<FlightStar> flightStars() const;
    std::optional<ConeRule> coneRule() const;
    // The slots whose marks the payout reads: all that are decided when the dive ends, that is
    // every slot but the flight stars, which are paid through the flight tallies.
    std::vector<int> payoutSlots() const;
};

}  // namespace game
