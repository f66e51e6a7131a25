#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/common/PushButton.h"

namespace game {

// "Collect", "Multiply" and "Cancel" of the level-reward popup (form P). A press is refused
// while the button's own image shows the list's `greyNote`, the face of a used "Multiply".
class QuestCollect : public PushButton {
  public:
    // The entry whose popup is open; empty until an entry was opened.
    static engine::Handle<engine::Object> clickedOBJ;

    static void describe(engine::TypeBuilder<QuestCollect>& t) { describeButton(t); }
    static void resetStatics() { clickedOBJ.reset(); }

    // Offers the rewarded video that multiplies the open reward.
    void onRewardQuest();

  protected:
    Form form() const override { return Form::P; }
    bool pressGate() override;
    void onAction() override;

  private:
    void collect();
};

// The back key while the level-reward menu is open: one back step.
class QuestBack : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<QuestBack>& t) {
        t.optionalField("audioOBJ", &QuestBack::audioOBJ);
    }
    void update() override;
};

// One back step of a level-reward panel, run on its "BackButton".
void questBackStep(engine::Object& questMenu);

}  // namespace game
