/*
 * Writes the current language's entry of languageText into its own object through setTextPair, at
 * awake and again on each call of updateLanguage. An object below a parent named "Accept" skips
 * the awake step only.
 */
#include "game/menu/LanguageManager.h"

#include "engine/prefs/Prefs.h"
#include "game/menu/Language.h"

namespace game {

DIVER_COMPONENT(LanguageManager);

void LanguageManager::describe(engine::TypeBuilder<LanguageManager>& t) {
    t.field("languageText", &LanguageManager::languageText);
}

void LanguageManager::awake() {
    // The gift menu's Accept texts are written by the gift ladder.
    const engine::Object* parent = object().parent();
    if (parent && parent->name() == "Accept") return;
    updateLanguage();
}

void LanguageManager::updateLanguage() {
    language.assign(languageCount, false);
    const auto lang = currentLanguage();
    // Relies on currentLanguage() giving nothing or an index below languageCount.
    if (lang) language[*lang] = true;
    for (size_t i = 0; i < language.size() && i < languageText.size(); ++i) {
        if (!language[i]) continue;
        setTextPair(object(), languageText[i]);
        return;
    }
}

}  // namespace game
