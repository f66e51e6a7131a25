/*
 * Switches the player level badge between the level and the progress inside it, and writes the
 * version text. No flag records the current view: a slash in the shown text means progress, and a
 * tap reads that and writes the other view. LanguageLoader relies on the same sign, so the
 * progress text must keep its slash and the level word must not contain one.
 */
#include "game/menu/LevelButton.h"

#include <cmath>

#include "engine/platform/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/LanguageLoader.h"

namespace game {

DIVER_COMPONENT(LevelButton);
DIVER_COMPONENT(VersionText);

void LevelButton::describe(engine::TypeBuilder<LevelButton>& t) {
    describeButton(t);
    t.field("textOBJ", &LevelButton::textOBJ);
}

engine::Object& LevelButton::target() {
    return needParent(object());
}

void LevelButton::showLevel() {
    if (!textOBJ) return;
    // Loops up to "Level" elsewhere stop at 100; the badge shows what is stored.
    if (auto text = levelWithWord(Profile().level()))
        needComponent<engine::Text>(*textOBJ).text = *text;
}

void LevelButton::awake() {
    PushButton::awake();
    showLevel();
}

std::string LevelButton::progressText(float levelLength) {
    // A length of 0.283 gives about 56.6 and shows as "57/200". Both limits are applied before the
    // cast, because converting NaN or a float beyond the int range is undefined.
    const float product = levelLength * 200.0f;
    float points = std::ceil(product);
    if (!(points >= 0.0f)) points = 0.0f;  // NaN and negatives
    if (points > 200.0f) points = 200.0f;
    return std::to_string(static_cast<int>(points)) + "/200";
}

void LevelButton::onAction() {
    if (!textOBJ) return;
    auto& text = needComponent<engine::Text>(*textOBJ);
    if (text.text.find('/') != std::string::npos) {
        showLevel();
        playClick(0.5f, 0.7f);
    } else {
        text.text = progressText(Profile().levelLength());
        playClick(0.8f, 1.1f);
    }
}

void VersionText::start() {
    needComponent<engine::Text>(object()).text = "ver " + engine::SystemInfo::appVersion();
}

}  // namespace game
