#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

// The goal flags that obstacles set during the flight, named as the fields of the goal components.
enum class GoalFlag {
    throughRing,
    throughRing1,
    throughRing2,
    throughPipe,
    throughPipe1,
    throughPipe2,
    throughDonut,
    throughBasket,
    inTrash,
    throughTire,
    inBarell,
};

std::span<const GoalFlag> allGoalFlags();
std::string_view goalFlagName(GoalFlag flag);
std::optional<GoalFlag> goalFlagFromName(std::string_view name);

// The flag values of one dive; all false when the level loads.
struct GoalFlags {
    bool throughRing = false;
    bool throughRing1 = false;
    bool throughRing2 = false;
    bool throughPipe = false;
    bool throughPipe1 = false;
    bool throughPipe2 = false;
    bool throughDonut = false;
    bool throughBasket = false;
    bool inTrash = false;
    bool throughTire = false;
    bool inBarell = false;

    bool& operator[](GoalFlag flag);
    bool operator[](GoalFlag flag) const;
};

}  // namespace game
