#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/levels/rules/GoalRow.h"

namespace game {

// One phrase per star rule kind in six languages, "{v}" standing for the rule's number, and the
// tutorial's own text: data/menu/goalPhrases.json.
struct GoalPhrases {
    std::vector<std::string> tutorial;
    std::map<StarKind, std::vector<std::string>> kinds;

    // Throws engine::DataError naming the file, the kind and the language of every problem.
    static GoalPhrases load(const std::string& file);
};

// The goal text of one rule in language 0..5.
std::string goalText(const StarRule& rule, size_t language, const GoalPhrases& phrases);
// The goal texts of a level, one per star slot.
std::vector<std::string> goalTexts(const GoalRow& row, size_t language, const GoalPhrases& phrases);

}  // namespace game
