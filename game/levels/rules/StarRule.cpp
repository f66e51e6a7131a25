/*
 * Answers questions about star kinds from one constant table that ties each kind to its JSON name,
 * the path that decides it and the sort of constant its rule carries. The lookups by kind index
 * the table, and the lookup by name goes the other way, so a kind's facts are stated in a single
 * row. Nothing here changes at run time, and no call depends on an earlier one.
 */
#include "game/levels/rules/StarRule.h"

#include <array>

#include "game/levels/rules/EnumTable.h"

namespace game {

namespace {

// One row of the table. The kind is the key, and the other members are what the lookup functions
// below return for it.
struct KindInfo {
    StarKind kind;
    std::string_view name;
    StarPath path;
    StarValue value;
};

// The rows follow the order of the StarKind enumerators, and a new enumerator needs a row here.
// The name is also the key of the kind's phrases in the goal phrase file, so changing its spelling
// makes GoalPhrases::load report the kind as missing and the old key as unknown. The last column
// decides whether those phrases must hold {v}: flips has flipCount and needs it, halfFlip has none
// and must not have it.
constexpr auto kKinds = enumTable<&KindInfo::kind>(std::array{
    KindInfo{StarKind::score, "score", StarPath::water, StarValue::threshold},
    KindInfo{StarKind::entryAbove, "entryAbove", StarPath::water, StarValue::grade},
    KindInfo{StarKind::entryTen, "entryTen", StarPath::water, StarValue::none},
    KindInfo{StarKind::flips, "flips", StarPath::water, StarValue::flipCount},
    KindInfo{StarKind::halfFlip, "halfFlip", StarPath::water, StarValue::none},
    KindInfo{StarKind::wholeFlip, "wholeFlip", StarPath::water, StarValue::none},
    KindInfo{StarKind::backflipFlips, "backflipFlips", StarPath::water, StarValue::flipCount},
    KindInfo{StarKind::bombTrick, "bombTrick", StarPath::water, StarValue::none},
    KindInfo{StarKind::ringFlag, "ringFlag", StarPath::water, StarValue::none},
    KindInfo{StarKind::ringFlags, "ringFlags", StarPath::water, StarValue::none},
    KindInfo{StarKind::secondRingFlag, "secondRingFlag", StarPath::water, StarValue::none},
    KindInfo{StarKind::pipeFlag, "pipeFlag", StarPath::water, StarValue::none},
    KindInfo{StarKind::pipeFlags, "pipeFlags", StarPath::water, StarValue::none},
    KindInfo{StarKind::secondPipeFlag, "secondPipeFlag", StarPath::water, StarValue::none},
    KindInfo{StarKind::donutFlag, "donutFlag", StarPath::water, StarValue::none},
    KindInfo{StarKind::ringFlagBackflip, "ringFlagBackflip", StarPath::water, StarValue::none},
    KindInfo{StarKind::pipeFlagBackflip, "pipeFlagBackflip", StarPath::water, StarValue::none},
    KindInfo{StarKind::basketWaterOrCrash, "basketWaterOrCrash", StarPath::both, StarValue::none},
    KindInfo{StarKind::crash, "crash", StarPath::crash, StarValue::none},
    KindInfo{StarKind::crashTrash, "crashTrash", StarPath::crash, StarValue::none},
    KindInfo{StarKind::crashTire, "crashTire", StarPath::crash, StarValue::none},
    KindInfo{StarKind::crashBarrel, "crashBarrel", StarPath::crash, StarValue::none},
    KindInfo{StarKind::crashBasket, "crashBasket", StarPath::crash, StarValue::none},
    KindInfo{StarKind::flightRing, "flightRing", StarPath::flight, StarValue::none},
    KindInfo{StarKind::flightCrate, "flightCrate", StarPath::flight, StarValue::none},
    KindInfo{StarKind::flightDuck, "flightDuck", StarPath::flight, StarValue::none},
    KindInfo{StarKind::flightLantern, "flightLantern", StarPath::flight, StarValue::none},
    KindInfo{StarKind::flightIceCream, "flightIceCream", StarPath::flight, StarValue::none},
    KindInfo{StarKind::flightWreckingBall, "flightWreckingBall", StarPath::flight, StarValue::none},
    KindInfo{StarKind::cones, "cones", StarPath::cone, StarValue::coneCount},
});

}  // namespace

std::span<const StarKind> allStarKinds() {
    return kKinds.values();
}

std::string_view starKindName(StarKind kind) {
    return kKinds[kind].name;
}

// The result is empty for a name without a row, which GoalPhrases::load uses to find keys that
// match no kind.
std::optional<StarKind> starKindFromName(std::string_view name) {
    return kKinds.fromName(name);
}

StarPath starPath(StarKind kind) {
    return kKinds[kind].path;
}

StarValue starValue(StarKind kind) {
    return kKinds[kind].value;
}

// Kinds with the path both do not count here, since that means water or crash and not flight.
bool isFlightStar(StarKind kind) {
    return starPath(kind) == StarPath::flight;
}

}  // namespace game
