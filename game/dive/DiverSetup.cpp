/*
 * Turns the saved profile into the starting values of a dive: the rig object of the worn trick and
 * the three stat values it jumps with.
 */
#include "game/dive/DiverSetup.h"

#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Profile.h"
#include "game/dive/DiveTables.h"

namespace game {

engine::Object* wornTrickRig(engine::Object& rigs) {
    // The first child is no trick: with seven children there are six tricks, and stored trick 2 is
    // child 3.
    const int tricks = static_cast<int>(rigs.childCount()) - 1;
    int trick = Profile(engine::Prefs::instance()).worn(Profile::trickItem);
    if (trick < 0 || trick >= tricks) trick = 0;
    return rigs.child(static_cast<size_t>(trick) + 1);
}

DiveStats storedDiveStats(const TrickRule* rule) {
    const DiveTables& tables = DiveTables::shared();
    auto level = [](Profile::Stat s) {
        // Level 12 reads slot 11; a stored 13 first becomes level 1 and reads slot 0.
        return static_cast<size_t>(
            DiveTables::checkedLevel(Profile(engine::Prefs::instance()).stat(s)) - 1);
    };
    DiveStats stats;
    stats.jumpForce = tables.jumpPower[level(Profile::Stat::jumpPower)];
    stats.saltoWeightSpeed = tables.gripSpeed[level(Profile::Stat::gripSpeed)];
    stats.maxRotation = tables.rotationSpeed[level(Profile::Stat::rotationSpeed)] /
                        (rule ? rule->spinDivisor : 1.0f);
    return stats;
}

}  // namespace game
