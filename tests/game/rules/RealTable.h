/*
 * Gives tests one shared goal table, loaded from the data directory on first use, and single rows
 * of it by scene name.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/levels/rules/GoalTable.h"

namespace rulestest {

inline const std::string& goalsPath() {
    static const std::string path = std::string(DIVER_DATA_DIR) + "/tables/goals.json";
    return path;
}

inline const game::GoalTable& realTable() {
    static const game::GoalTable table = game::GoalTable::load(goalsPath());
    return table;
}

// Throws for an unknown scene, so a mistyped name is reported by name.
inline const game::GoalRow& levelRow(std::string_view scene) {
    const game::GoalRow* row = realTable().find(scene);
    if (!row) throw std::runtime_error("no goal row for " + std::string(scene));
    return *row;
}

}  // namespace rulestest
