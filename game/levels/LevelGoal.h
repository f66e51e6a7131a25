#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/rules/GoalFlags.h"
#include "game/levels/rules/GoalRow.h"
#include "game/levels/rules/GoalTable.h"

namespace game {

// The star goals of one level, on the level's "VictoryMenu" object. One class serves every level:
// it is registered under each level's goal name ("Garden07Vic"), and that name picks its row of
// the goal table. The goal flags (throughRing and the rest) are the fields obstacles set.
class LevelGoal : public engine::Component, public GoalFlags {
  public:
    LevelGoal() = default;
    // The goal of a level scene ("Garden07"); its row comes from the goal table.
    explicit LevelGoal(std::string scene);

    // One mark per star slot, all false at creation; after the check false means this dive
    // earned that star for the first time.
    std::vector<bool> hasGot;
    // Cones knocked in this dive.
    int coneCounter = 0;

    // "Garden07".
    const std::string& scene() const { return scene_; }
    // "Garden07Vic".
    std::string goalName() const { return scene_ + "Vic"; }
    // Throws when the goal table has no row for this scene.
    const GoalRow& row() const;

    // The check, once per dive after the dive's outcome is in the VictoryMenu of this object.
    void onCalcVictory();
    // The one way a star is awarded; returns the slot's new mark (false when the star is new).
    bool awardStar(const std::string& key, int slot, const std::string& mapWord);

    // The goal named after the scene on a "VictoryMenu" object; nullptr when it has none.
    static LevelGoal* find(const engine::Object& victoryMenu, std::string_view scene);
    // The goal table, read once from each data folder.
    static const GoalTable& table();
    static std::string tablePath();
    // Coins and level points of every newly earned star, read once from tables/payout.json;
    // throws naming the file and field when it cannot be read.
    static int starBonus();
    static int readStarBonus(const std::string& file);
    static std::string payoutPath();

  private:
    std::string scene_;
    const GoalRow* row_ = nullptr;
};

}  // namespace game
