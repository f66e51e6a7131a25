#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// The faces the level-reward list keeps for others: the menu's back button while a reward's popup
// is open and while the list shows, and "Multiply" after its video has paid and before. The menu's
// back button and the rewarded video read them here, below the list.
struct RewardListFaces {
    std::string backButton, closeButton;
    std::string greyNote, orangeNote;

    // The faces under a level-reward panel ("QuestMenu"); nullptr when it has none.
    static const RewardListFaces* of(const engine::Object& questMenu) {
        engine::Object* content = questMenu.find("Label/ScrollRect/Content");
        return content ? content->getComponent<RewardListFaces>() : nullptr;
    }
};

}  // namespace game
