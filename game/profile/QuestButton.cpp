/*
 * Opens the shared reward popup for a clicked entry of the level-reward list and fills it from
 * that entry. The click handler turns away faded entries, remembers the clicked one in
 * `QuestCollect::clickedOBJ`, clears what the previous entry left in the popup and switches on the
 * icon and amount of the new reward's kind. Collecting later works from that handle and from the
 * amount text left visible here, so the two must belong to the same entry.
 */
#include "game/profile/QuestButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/SceneLookup.h"
#include "game/menu/Language.h"
#include "game/menu/MenuLookup.h"
#include "game/profile/ListParts.h"
#include "game/profile/QuestCollect.h"
#include "game/profile/QuestLoader.h"

namespace game {

DIVER_COMPONENT(QuestButton);

namespace {

// The icons and amount texts of the three reward kinds, and the factor "Multiply" offers.
struct RewardKind {
    const char* sprite;
    const char* icon;
    const char* amount;
    const char* factor;
};
constexpr RewardKind rewardKinds[] = {{"Coin", "IconCoin", "CoinAmount", "x1.25"},
                                      {"Diamond", "IconDiamond", "DiamondAmount", "x2"},
                                      {"Chest", "IconChest", "ChestAmount", "x2"}};
// Wider than the three reward kinds: hats, clothes and heads have icons in the same popup, and
// these are hidden along with the rest.
constexpr const char* popupIcons[] = {"IconCoin", "IconChest",   "IconDiamond",
                                      "IconHat",  "IconClothes", "IconHead"};

}  // namespace

bool isRewardKind(const std::string& sprite) {
    for (const RewardKind& k : rewardKinds)
        if (sprite == k.sprite) return true;
    return false;
}

void QuestButton::describe(engine::TypeBuilder<QuestButton>& t) {
    t.optionalField("audioOBJ", &QuestButton::audioOBJ)
        .field("statsLoader", &QuestButton::statsLoader)
        .field("backButton", &QuestButton::backButton)
        .field("closeButton", &QuestButton::closeButton)
        .field("greyNote", &QuestButton::greyNote)
        .field("orangeNote", &QuestButton::orangeNote)
        .method("OnOutfitClick", &QuestButton::OnOutfitClick);
}

QuestButton* QuestButton::of(const engine::Object& questMenu) {
    engine::Object* content = questMenu.find("Label/ScrollRect/Content");
    return content ? content->getComponent<QuestButton>() : nullptr;
}

void QuestButton::OnOutfitClick(engine::Object& obj) {
    // Locked and collected entries are drawn faded.
    if (!entryLooksOwned(obj)) {
        playRandomClick(audioOBJ, 0.5f, 0.7f);
        return;
    }
    resetTile(obj);
    engine::Object& scrollRect = needParent(object());
    showBuyDialog(scrollRect, true);
    QuestCollect::clickedOBJ = engine::Handle<engine::Object>(&obj);
    // "ScrollRect" sits in "Label", which sits in the menu that holds the back button.
    engine::Object& menu = needParent(needParent(scrollRect));
    setImageSprite(need(menu, "BackButton"), backButton);

    engine::Object& popup = need(scrollRect, "BuyLabel");
    engine::Object& level = need(popup, "Level");
    for (const char* icon : popupIcons) need(level, icon).setActive(false);
    // QuestCollect pays the amount that is visible, so one left on from an earlier entry could be
    // paid in place of this one.
    for (const RewardKind& k : rewardKinds) need(popup, k.amount).setActive(false);
    setTextPair(need(level, "Black/Text"), need<engine::Text>(obj, "Black/Text").text);

    const std::string& kind = imageSprite(need(obj, "Icon"));
    // The entry's icon sprite picks the kind: a "Diamond" entry shows "IconDiamond" and
    // "DiamondAmount" and offers "x2".
    for (const RewardKind& k : rewardKinds) {
        if (kind != k.sprite) continue;
        need(level, k.icon).setActive(true);
        engine::Object& multiply = need(popup, "Multiply");
        setTextPair(need(multiply, "Text"), k.factor);
        setTextPair(need(multiply, "Text (1)"), k.factor);
        // Gives the button its usable face back; with `greyNote` on it, QuestCollect refuses the
        // press.
        setImageSprite(multiply, orangeNote);
        engine::Object& amount = need(popup, k.amount);
        amount.setActive(true);
        // Plain digits, since collecting parses this text back into the number it pays.
        setTextPair(amount, std::to_string(needComponent<QuestIndex>(obj).amount));
    }
    playRandomClick(audioOBJ, 0.8f, 1.1f);
}

}  // namespace game
