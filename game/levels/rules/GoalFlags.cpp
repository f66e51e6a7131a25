/*
 * Ties each goal flag to its text name and its bool in GoalFlags through one compile-time table.
 * Access by enum value indexes the table directly, while access by name scans it. The direct index
 * needs the rows in enum order, so a new flag takes an enumerator, a field and a row at matching
 * places.
 */
#include "game/levels/rules/GoalFlags.h"

#include <array>

namespace game {

namespace {

struct FlagInfo {
    GoalFlag flag;
    std::string_view name;
    // A pointer to member, so one row serves every GoalFlags object.
    bool GoalFlags::*member;
};

constexpr std::array kFlags{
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
};

constexpr bool tableInEnumOrder() {
    for (std::size_t i = 0; i < kFlags.size(); ++i) {
        if (static_cast<int>(kFlags[i].flag) != static_cast<int>(i)) return false;
    }
    return true;
}
// A swapped row stops the build instead of making info return another flag's data. The loop covers
// the rows present, so a new last enumerator needs its row added by hand.
static_assert(tableInEnumOrder());

constexpr std::array kFlagList = [] {
    std::array<GoalFlag, kFlags.size()> list{};
    for (std::size_t i = 0; i < kFlags.size(); ++i) list[i] = kFlags[i].flag;
    return list;
}();

const FlagInfo& info(GoalFlag flag) {
    return kFlags[static_cast<std::size_t>(flag)];
}

}  // namespace

std::span<const GoalFlag> allGoalFlags() {
    // The span stays valid for the whole run because the list has static storage.
    return kFlagList;
}

std::string_view goalFlagName(GoalFlag flag) {
    return info(flag).name;
}

std::optional<GoalFlag> goalFlagFromName(std::string_view name) {
    for (const FlagInfo& f : kFlags) {
        // The match is exact, including case.
        if (f.name == name) return f.flag;
    }
    return std::nullopt;
}

bool& GoalFlags::operator[](GoalFlag flag) {
    return this->*info(flag).member;
}

bool GoalFlags::operator[](GoalFlag flag) const {
    return this->*info(flag).member;
}

}  // namespace game
