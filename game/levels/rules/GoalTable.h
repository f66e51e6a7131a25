#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/rules/GoalRow.h"

namespace game {

struct MapLevels {
    std::string_view word;
    int levelCount;
};

// The six maps in map order with their number of levels.
std::span<const MapLevels> goalMaps();

// One problem in the goal table: where it is and what is wrong.
struct GoalTableProblem {
    std::string file;
    std::string row;    // the row's scene, or "#index" when it has none
    int slot = -1;      // -1 when the problem is not in a slot
    std::string field;  // empty when the problem is the row or the file as a whole
    std::string value;  // the bad value as JSON text, empty when missing
    std::string reason;
    std::string message() const;
};

class GoalTableError : public std::runtime_error {
  public:
    explicit GoalTableError(std::vector<GoalTableProblem> problems);
    const std::vector<GoalTableProblem>& problems() const { return problems_; }

  private:
    std::vector<GoalTableProblem> problems_;
};

// The star rules of every level, one row per level scene in map order.
class GoalTable {
  public:
    // Reads and validates a goal table file; throws GoalTableError listing every problem.
    static GoalTable load(const std::string& path);
    // Validates an already parsed document; file only names the source in problems.
    static GoalTable parse(const nlohmann::json& doc, const std::string& file);

    const std::vector<GoalRow>& rows() const { return rows_; }
    // nullptr for a scene that is not a level (the tutorial, the menu).
    const GoalRow* find(std::string_view scene) const;

  private:
    std::vector<GoalRow> rows_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace game
