#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/profile/BuyDialogButton.h"
#include "game/profile/EntryRecords.h"
#include "game/profile/GivenField.h"

namespace game {

// On the tricks list panel (the character menu's "TricksLabel", a level's "TricksMenu"/"Label"):
// draws the entries from the store, the chosen trick framed and the unowned ones faded.
class TricksLoader : public engine::Component {
  public:
    engine::Handle<engine::Object> selectedLabel;
    engine::Handle<engine::Object> audioOBJ;
    // The faces of an entry and of the chosen one, named in the list's data.
    std::string label1, label2;
    // The price's colour on an entry for sale, named in the list's data.
    Given<engine::Color32> priceColor;

    static void describe(engine::TypeBuilder<TricksLoader>& t) {
        t.optionalField("audioOBJ", &TricksLoader::audioOBJ)
            .field("label1", &TricksLoader::label1)
            .field("label2", &TricksLoader::label2)
            .field("priceColor", &TricksLoader::priceColor);
    }

    void awake() override { onLoadTricks(); }
    void onLoadTricks();
    engine::Object& content() const;
};

// On the tricks list's "Content": a click chooses an owned trick or opens the buy dialog.
class TricksButton : public EntryClickHandler {
  public:
    engine::Handle<engine::Object> audioOBJ;

    void awake() override;
    void onEntryClick(engine::Object& entry) override { OnTricksClick(entry); }
    void OnTricksClick(engine::Object& entry);

    TricksLoader& loader() const;
};

// The trick dialog's "Buy" and "Cancel".
class TricksBuy : public BuyDialogButton {
  public:
    int costTrick = 0;
    engine::Handle<engine::Object> clickedOBJ;

    static void describe(engine::TypeBuilder<TricksBuy>& t) { describeButton(t); }

  private:
    void buy() override;
    void cancel() override;
};

// In a level: the dive control takes the stored trick at once, with its facing and stats.
void giveTrickToDive(engine::Object& from);

}  // namespace game
