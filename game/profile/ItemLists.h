#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/profile/EntryRecords.h"
#include "game/profile/GivenField.h"

namespace game {

class CharacterManager;

// The three item lists of the character menu are one family, told apart by their item.
enum class Item { Outfit, Hat, Hair };
// The item word of the worn and ownership keys ("Outfit", "Hat", "Hair").
const char* itemWord(Item item);

// The preview model of the character menu, reached from any object inside that menu.
struct PreviewModel {
    engine::Object* root = nullptr;  // the model root, `playerOBJ` of "Label"/"CharacterRotate"
    engine::Object* body = nullptr;  // "Model"
    engine::Object* hair = nullptr;
    engine::Object* hat = nullptr;

    static PreviewModel of(engine::Object& inMenu);
    // The hair of the saved look by the hair rule.
    void showSavedHair() const;
};

// A list panel ("OutfitLabel", "HatsLabel", "AppearanceLabel"): draws its entries from the store.
class ItemLoader : public engine::Component {
  public:
    engine::Handle<engine::Object> selectedLabel;
    engine::Handle<engine::Object> audioOBJ;
    // The faces of an entry and of the chosen one, named in the list's data.
    std::string label1, label2;
    // The worn mesh: what the back step puts back after a preview. Unset until the first draw.
    engine::SkinnedMesh selectedOBJ;

    template <class T>
    static void describeLoader(engine::TypeBuilder<T>& t) {
        t.optionalField("audioOBJ", &ItemLoader::audioOBJ)
            .field("label1", &ItemLoader::label1)
            .field("label2", &ItemLoader::label2);
    }

    virtual Item item() const = 0;
    void awake() override { refresh(); }
    void refresh();
    engine::Object& content() const;
    const CharacterManager& characterManager() const;
    // The item number of the entry at a display position.
    int itemAt(int position) const;
    // The display position of an item number; -1 when no entry shows it.
    int positionOf(int n) const;
};

class OutfitLoader : public ItemLoader {
  public:
    static void describe(engine::TypeBuilder<OutfitLoader>& t) { describeLoader(t); }
    Item item() const override { return Item::Outfit; }
    void onLoadOutfits() { refresh(); }
    // Shows the starter outfit of the current gender and hides the other.
    void onLoadGender();
};

class HatsLoader : public ItemLoader {
  public:
    static void describe(engine::TypeBuilder<HatsLoader>& t) { describeLoader(t); }
    Item item() const override { return Item::Hat; }
    void onLoadHats() { refresh(); }
};

class AppearanceLoader : public ItemLoader {
  public:
    // Entries by hair index.
    std::vector<engine::Handle<engine::Object>> sortedOBJ;

    static void describe(engine::TypeBuilder<AppearanceLoader>& t) { describeLoader(t); }
    Item item() const override { return Item::Hair; }
    void onLoadAppearance() { refresh(); }
};

// On a list's "Content": a click wears an owned item or previews an unowned one and opens the
// buy dialog.
class ItemButton : public EntryClickHandler {
  public:
    engine::Handle<engine::Object> audioOBJ;
    // The buy dialog's price icons, named in the list's data, with their sizes and scales.
    std::string coin, diamond;
    Given<glm::vec2> coinSize, diamondSize;
    Given<float> coinScale, diamondScale;

    template <class T>
    static void describeButton(engine::TypeBuilder<T>& t) {
        t.field("coin", &ItemButton::coin)
            .field("diamond", &ItemButton::diamond)
            .field("coinSize", &ItemButton::coinSize, 0, 100000)
            .field("coinScale", &ItemButton::coinScale, 0, 1000)
            .field("diamondSize", &ItemButton::diamondSize, 0, 100000)
            .field("diamondScale", &ItemButton::diamondScale, 0, 1000);
    }

    void awake() override;
    void onEntryClick(engine::Object& entry) override;
    ItemLoader& loader() const;

  private:
    void wear(engine::Object& entry, int n, const PreviewModel& model);
    void preview(engine::Object& entry, int n, const PreviewModel& model);
};

class OutfitButton : public ItemButton {
  public:
    static void describe(engine::TypeBuilder<OutfitButton>& t) { describeButton(t); }
    void OnOutfitClick(engine::Object& entry) { onEntryClick(entry); }
};

class HatsButton : public ItemButton {
  public:
    static void describe(engine::TypeBuilder<HatsButton>& t) { describeButton(t); }
    void OnHatsClick(engine::Object& entry) { onEntryClick(entry); }
};

class AppearanceButton : public ItemButton {
  public:
    static void describe(engine::TypeBuilder<AppearanceButton>& t) { describeButton(t); }
    void OnAppearanceClick(engine::Object& entry) { onEntryClick(entry); }
};

// Whether the item of an entry lets the hair show (hair styles always do).
bool entryWithHair(const engine::Object& entry);

}  // namespace game
