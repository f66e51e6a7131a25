#include "game/levels/rules/GoalFlags.h"

#include <array>

#include "game/levels/rules/EnumTable.h"

namespace game {

namespace {

struct FlagInfo {
    GoalFlag flag;
    std::string_view name;
    // A pointer to member, so one row serves every GoalFlags object.
    bool GoalFlags::*member;
};

constexpr auto kFlags = enumTable<&FlagInfo::flag>(std::array{
    FlagInfo{GoalFlag::throughRing, "throughRing", &GoalFlags::throughRing},
    FlagInfo{GoalFlag::throughRing1, "throughRing1", &GoalFlags::throughRing1},
    FlagInfo{GoalFlag::throughRing2, "throughRing2", &GoalFlags::throughRing2},
    FlagInfo{GoalFlag::throughPipe, "throughPipe", &GoalFlags::throughPipe},
    FlagInfo{GoalFlag::throughPipe1, "throughPipe1", &GoalFlags::throughPipe1},
    FlagInfo{GoalFlag::throughPipe2, "throughPipe2", &GoalFlags::throughPipe2},
    FlagInfo{GoalFlag::throughDonut, "throughDonut", &GoalFlags::throughDonut},
    FlagInfo{GoalFlag::throughBasket, "throughBasket", &GoalFlags::throughBasket},
    FlagInfo{GoalFlag::inTrash, "inTrash", &GoalFlags::inTrash},
    FlagInfo{GoalFlag::throughTire, "throughTire", &GoalFlags::throughTire},
    FlagInfo{GoalFlag::inBarell, "inBarell", &GoalFlags::inBarell},
});

}  // namespace

std::span<const GoalFlag> allGoalFlags() {
    return kFlags.values();
}

std::string_view goalFlagName(GoalFlag flag) {
    return kFlags[flag].name;
}

std::optional<GoalFlag> goalFlagFromName(std::string_view name) {
    return kFlags.fromName(name);
}

bool& GoalFlags::operator[](GoalFlag flag) {
    return this->*kFlags[flag].member;
}

bool GoalFlags::operator[](GoalFlag flag) const {
    return this->*kFlags[flag].member;
}

}  // namespace game
