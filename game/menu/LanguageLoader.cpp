/*
 * Carries a tap on a language button through to the profile and the open menu. LanguageSelect
 * repaints the button faces, stores the language that its place in the picker stands for, and then
 * calls updateLanguage on the picker's LanguageLoader. That method rewrites the visible texts in
 * place and reads the language back from the profile, so storing has to come first.
 */
#include "game/menu/LanguageLoader.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/SettingsLoader.h"

namespace game {

DIVER_COMPONENT(LanguageLoader);
DIVER_COMPONENT(LanguageSelect);

namespace {
// Indexed by language number, and the order must match the picker's children: awake finds a button
// by this name, while a tap derives the number from the position. "Italian" is entry 3 here and
// child 4 there.
constexpr const char* buttonNames[languageCount] = {"English", "Portuguese", "Spanish",
                                                    "Italian", "French",     "German"};
}

void LanguageLoader::describe(engine::TypeBuilder<LanguageLoader>& t) {
    t.optionalField("audioOBJ", &LanguageLoader::audioOBJ)
        .field("note2", &LanguageLoader::note2)
        .field("languageTextOBJ", &LanguageLoader::languageTextOBJ)
        .field("giftOBJ", &LanguageLoader::giftOBJ)
        .field("levelOBJ", &LanguageLoader::levelOBJ);
}

void LanguageSelect::describe(engine::TypeBuilder<LanguageSelect>& t) {
    describeButton(t);
    t.field("note1", &LanguageSelect::note1).field("note2", &LanguageSelect::note2);
}

std::optional<std::string> levelWithWord(int level) {
    const std::string* word = menuTextNow("levelWord");
    // Without a language there is no word, so callers get nothing and can leave their text as it
    // is.
    if (!word) return std::nullopt;
    // Word and number are joined with nothing between them, so a space has to be part of the
    // word's own text.
    return *word + std::to_string(level);
}

void LanguageLoader::awake() {
    const auto lang = currentLanguage();
    if (!lang) return;
    need<engine::Image>(object(), buttonNames[*lang]).sprite = note2;
}

void LanguageLoader::updateLanguage() {
    for (auto& h : languageTextOBJ)
        if (h)
            if (auto* text = h->getComponent<LanguageManager>()) text->updateLanguage();
    if (engine::Object* parent = object().parent())
        if (engine::Object* banner = parent->find("Label/Banner"))
            if (auto* settings = banner->getComponent<SettingsLoader>()) settings->onLoadSettings();

    // The gift label, only while the gift is ready.
    if (giftOBJ) {
        auto* image = giftOBJ->getComponent<engine::Image>();
        engine::Object* label = giftOBJ->find("Label/Text");
        if (image && image->sprite == "Gift" && label)
            if (const std::string* open = menuTextNow("giftOpen")) setTextPair(*label, *open);
    }

    // The level texts, unless the badge shows the progress.
    if (levelOBJ) {
        auto& badge = needComponent<engine::Text>(*levelOBJ);
        // A slash means the badge shows progress, such as "57/200". That view has no word to
        // translate, and writing the level here would switch the view without a tap.
        if (badge.text.find('/') == std::string::npos) {
            if (auto text = levelWithWord(Profile().level())) {
                badge.text = *text;
                // The badge's grandparent is the common root from which the quest panel is found;
                // the panel repeats the badge's level text.
                engine::Object* up = levelOBJ->parent() ? levelOBJ->parent()->parent() : nullptr;
                if (engine::Object* quest =
                        up ? up->find("QuestMenu/Label/Level/Text (1)") : nullptr)
                    setTextPair(*quest, *text);
            }
        }
        // The level-reward list.
        engine::Object* up = levelOBJ->parent() ? levelOBJ->parent()->parent() : nullptr;
        if (engine::Object* list = up ? up->find("QuestMenu/Label/ScrollRect/Content") : nullptr)
            for (auto& row : list->children())
                if (engine::Object* t = row->find("Black/Text"))
                    if (auto* m = t->getComponent<LanguageManager>()) m->updateLanguage();
    }
}

void LanguageSelect::onAction() {
    restoreScale();
    playClick(1.0f, 1.0f);
    engine::Object& picker = needParent(object());
    const size_t count = picker.childCount();
    // Comparing i + 1 with count leaves out the last child without computing count - 1, which
    // would wrap around for an unsigned zero.
    for (size_t i = 1; i + 1 < count; ++i)
        if (auto* image = picker.child(i)->getComponent<engine::Image>()) image->sprite = note1;
    // Comes after the loop, which has just given this button the unchosen face as well.
    needComponent<engine::Image>(object()).sprite = note2;
    // Position 1 stores 0 and position 6 stores 5.
    Profile().setLanguage(static_cast<int>(object().siblingIndex()) - 1);
    needComponent<LanguageLoader>(picker).updateLanguage();
}

}  // namespace game
