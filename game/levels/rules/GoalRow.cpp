/*
 * Derives storage keys and slot lists from one level's star rules. The lists are not stored: each
 * call walks slots again and sorts the rules by starPath or kind, so they follow the rules as they
 * stand. Slot numbers are indexes into slots, counted from 0 and returned in rising order.
 */
#include "game/levels/rules/GoalRow.h"

#include <algorithm>

namespace game {

std::string GoalRow::levelPrefix() const {
    return map + std::to_string(level);
}

std::string GoalRow::starKey(int slot) const {
    return levelPrefix() + "Star" + std::to_string(slot);
}

std::string GoalRow::mapStarsKey() const {
    return map + "Stars";
}

bool GoalRow::declares(GoalFlag flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::vector<GoalFlag> GoalRow::flagsRead(int slot) const {
    using enum GoalFlag;
    // at() throws std::out_of_range when the row has no such slot.
    switch (slots.at(static_cast<std::size_t>(slot)).kind) {
        case StarKind::ringFlag:
            return {declares(throughRing1) ? throughRing1 : throughRing};
        case StarKind::ringFlags:
            return {throughRing1, throughRing2};
        case StarKind::secondRingFlag:
            return {throughRing2};
        case StarKind::pipeFlag:
            return {declares(throughPipe1) ? throughPipe1 : throughPipe};
        case StarKind::pipeFlags:
            return {throughPipe1, throughPipe2};
        case StarKind::secondPipeFlag:
            return {throughPipe2};
        case StarKind::donutFlag:
            return {throughDonut};
        case StarKind::ringFlagBackflip:
            // The backflip kinds read the single flag, with no switch to the first of a pair.
            return {throughRing};
        case StarKind::pipeFlagBackflip:
            return {throughPipe};
        case StarKind::basketWaterOrCrash:
        case StarKind::crashBasket:
            return {throughBasket};
        case StarKind::crashTrash:
            return {inTrash};
        case StarKind::crashTire:
            return {throughTire};
        case StarKind::crashBarrel:
            return {inBarell};
        default:
            // No flags to read; the rule evaluator then treats the flag condition as met.
            return {};
    }
}

namespace {

template <typename Pred>
std::vector<int> slotsWhere(const std::vector<StarRule>& slots, Pred pred) {
    std::vector<int> out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The predicate sees the path, not the kind. For paths water, crash, both, the crash list
        // is 1, 2 and the water list is 0, 2.
        if (pred(starPath(slots[i].kind))) out.push_back(static_cast<int>(i));
    }
    return out;
}

}  // namespace

std::vector<int> GoalRow::crashPathSlots() const {
    return slotsWhere(slots,
                      [](StarPath p) { return p == StarPath::crash || p == StarPath::both; });
}

std::vector<int> GoalRow::waterPathSlots() const {
    return slotsWhere(slots,
                      [](StarPath p) { return p == StarPath::water || p == StarPath::both; });
}

std::vector<FlightStar> GoalRow::flightStars() const {
    std::vector<FlightStar> out;
    for (int slot : slotsWhere(slots, [](StarPath p) { return p == StarPath::flight; })) {
        out.push_back({slot, slots[static_cast<std::size_t>(slot)].kind});
    }
    return out;
}

std::optional<ConeRule> GoalRow::coneRule() const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The cone star is found by its kind, and the first one wins; table validation refuses a
        // second in the same level.
        if (slots[i].kind == StarKind::cones) {
            // The value is held as a double, but validation admits only whole cone counts, so the
            // cast loses nothing.
            return ConeRule{static_cast<int>(i), static_cast<int>(slots[i].value)};
        }
    }
    return std::nullopt;
}

std::vector<int> GoalRow::payoutSlots() const {
    // Leaving out one path, instead of listing the wanted ones, keeps slots that neither the crash
    // nor the water list holds.
    return slotsWhere(slots, [](StarPath p) { return p != StarPath::flight; });
}

}  // namespace game
