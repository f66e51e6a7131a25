#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/common/RewardListFaces.h"
#include "game/profile/EntryRecords.h"

namespace game {

// A sprite name of an entry's "Icon" that names a reward kind: "Coin", "Diamond" or "Chest".
bool isRewardKind(const std::string& sprite);

// On the level-reward list's "Content": a click on an open entry opens its popup with the
// reward's icon and amount.
class QuestButton : public EntryClickHandler, public RewardListFaces {
  public:
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> statsLoader;

    static void describe(engine::TypeBuilder<QuestButton>& t);

    void OnOutfitClick(engine::Object& obj);
    void onEntryClick(engine::Object& entry) override { OnOutfitClick(entry); }

    // The list component under a level-reward panel ("QuestMenu"); nullptr when it has none.
    static QuestButton* of(const engine::Object& questMenu);
};

}  // namespace game
