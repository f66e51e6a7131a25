/*
 * Draws the level-reward menu: the progress bar with its labels, then the entries as locked, open
 * or collected. The state comes from comparing an entry's level with the profile's reward level
 * and from its collected mark. The colours matter beyond looks, since QuestButton refuses a click
 * on a faded entry. QuestCollect reuses the collected look after a payout.
 */
#include "game/profile/QuestLoader.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageLoader.h"
#include "game/profile/ListParts.h"

namespace game {

DIVER_COMPONENT(QuestIndex);
DIVER_COMPONENT(QuestLoader);

namespace {

constexpr engine::Color32 faded{255, 255, 255, 50};
constexpr engine::Color32 black{0, 0, 0, 255};
constexpr engine::Color32 greyBlack{0, 0, 0, 100};

// The points inside the current level, 0 to 200, from the bar's float.
int progressPoints(float levelLength) {
    // Rounds up, so a little progress already shows: 0.251 gives 50.2 and then 51. The tests after
    // it send zero, negative and NaN values to 0 and cap the rest at 200 before the cast.
    const float p = std::ceil(levelLength * 200.0f);
    if (!(p > 0.0f)) return 0;
    return p >= 200.0f ? 200 : static_cast<int>(p);
}

}  // namespace

void QuestLoader::onLoadQuests() {
    engine::Prefs& prefs = engine::Prefs::instance();
    engine::Object& bar = need(object(), "Level");
    const int p = progressPoints(Profile(prefs).levelLength());
    // One point is 5.476 wide, so 50 points make 273.8 and a full bar 1095.2.
    need<engine::RectTransform>(bar, "Label (1)").sizeDelta = {static_cast<float>(p) * 5.476f,
                                                               74.9f};
    setTextPair(need(bar, "Text"), std::to_string(p) + "/200");
    engine::Object& levelText = need(bar, "Text (1)");
    const int shownLevel = Profile(prefs).level();
    if (auto text = levelWithWord(shownLevel)) {
        setTextPair(levelText, *text);
    } else {
        // No language chosen: the number joins what the label already says.
        setTextPair(levelText,
                    needComponent<engine::Text>(levelText).text + std::to_string(shownLevel));
    }

    const int level = Profile().rewardLevel();
    engine::Object& content = need(object(), "ScrollRect/Content");
    for (size_t k = 0; k < content.childCount(); ++k) {
        engine::Object& entry = *content.child(k);
        const int n = static_cast<int>(k) + 1;
        engine::Object& icon = need(entry, "Icon");
        // With a reward level of 3, the first three entries are open or collected and the fourth
        // onwards are locked.
        if (n > level) {
            setImageColor(&entry, faded);
            setImageColor(&icon, faded);
            setImageColor(&need(entry, "Black/Black"), greyBlack);
            setImageColor(&need(entry, "Black/Text"), fadedWhite);
        } else if (Profile().rewardCollected(n) == 0) {
            setImageColor(&entry, opaqueWhite);
            setImageColor(&icon, opaqueWhite);
            setImageColor(&need(entry, "Black/Black"), black);
            setImageColor(&need(entry, "Black/Text"), opaqueWhite);
        } else {
            showCollected(entry);
        }
    }
}

void showCollected(engine::Object& entry) {
    // The frame is faded like a locked one while the label stays at full strength, which together
    // with the tick tells the two apart.
    setImageColor(&entry, faded);
    need(entry, "Icon").setActive(false);
    setImageColor(&need(entry, "Black/Black"), black);
    setImageColor(&need(entry, "Black/Text"), opaqueWhite);
    need(entry, "Tick").setActive(true);
}

}  // namespace game
