// `diver validate` checks that every fixed text speaks the chosen language: a text with words
// carries its six versions, and on a screen with the language picker the change reaches it at
// once.
#include <set>

#include "engine/core/Object.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageLoader.h"
#include "game/menu/LanguageManager.h"

namespace game {

namespace {

using Problems = std::vector<engine::DataProblem>;

// The texts the picker's own steps refresh: its list, and the level-reward rows.
std::set<const engine::Object*> reached(const engine::Object& root) {
    // Follows the same paths as LanguageLoader::updateLanguage. When that method starts or stops
    // refreshing a text, this walk has to change with it, or the check will judge by an outdated
    // set.
    std::set<const engine::Object*> out;
    forEachObject(root, [&](const engine::Object& o) {
        const auto* loader = o.getComponent<LanguageLoader>();
        if (!loader) return;
        for (auto& h : loader->languageTextOBJ)
            if (h) out.insert(h.get());
        const engine::Object* badge = loader->levelOBJ.get();
        // Two parents up from the badge, as in the loader; a badge nearer the root than that adds
        // no reward rows.
        const engine::Object* up = badge && badge->parent() ? badge->parent()->parent() : nullptr;
        if (const engine::Object* list =
                up ? up->find("QuestMenu/Label/ScrollRect/Content") : nullptr)
            for (auto& row : list->children())
                if (const engine::Object* t = row->find("Black/Text")) out.insert(t);
    });
    return out;
}

bool hasPicker(const engine::Object& root) {
    bool found = false;
    forEachObject(root, [&](const engine::Object& o) {
        // The |= keeps an earlier hit when later objects have no loader.
        found |= o.getComponent<LanguageLoader>() != nullptr;
    });
    return found;
}

// Puts two tests to each object. A LanguageManager needs a text for each language and, on a screen
// with a picker, must be among the refreshed objects. A Text that holds words needs a translation
// or a listed exception.
void checkLanguageReach(const engine::Object& root, const std::string& file, Problems& out) {
    const bool picker = hasPicker(root);
    // Without a picker the set stays empty, which does no harm because the reach test below asks
    // for a picker first.
    const auto refreshed = picker ? reached(root) : std::set<const engine::Object*>{};
    forEachObject(root, [&](const engine::Object& o) {
        if (const auto* m = o.getComponent<LanguageManager>()) {
            // The loop runs over the languages and not over the list's size, so a list of four
            // texts is reported for languages 4 and 5.
            for (size_t i = 0; i < languageCount; ++i)
                if (i >= m->languageText.size() || m->languageText[i].empty())
                    out.push_back({file, o.path(), "LanguageManager.languageText",
                                   "no text for language " + std::to_string(i)});
            // The gift ladder writes the Accept texts itself.
            const bool accept = o.parent() && o.parent()->name() == "Accept";
            // The set holds object addresses, so an object counts as reached only if it is itself
            // listed or is a reward row's text; a listed parent does not cover its children.
            if (picker && !accept && !refreshed.count(&o))
                out.push_back({file, o.path(), "LanguageManager",
                               "the language change does not reach " + pathEnd(o) +
                                   " (add it to the picker's languageTextOBJ)"});
        }
        const auto* text = o.getComponent<engine::Text>();
        // The null test must stay first, as the next one reads the text. The return ends the visit
        // of this object only, and the walk goes on.
        if (!text || !isWordText(text->text) || translated(o) || untranslated(o)) return;
        out.push_back({file, o.path(), "Text.text",
                       "\"" + text->text + "\" at " + pathEnd(o) +
                           " is a fixed text with no language entry"});
    });
}

// Registered while the program's globals are set up. The check then gets each object tree with the
// file it came from, which the problems name.
const bool languageReachCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, Problems& problems) {
        engine::DataChecks::forEachTree(
            loader,
            [](const engine::Object& root, const std::string& file, bool, Problems& found) {
                checkLanguageReach(root, file, found);
            },
            problems);
    });

}  // namespace

}  // namespace game
