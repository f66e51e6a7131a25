/*
 * Loads the phrases for the star goals in each language and turns a level's rules into readable
 * lines. Loading checks the file against the star kinds in both directions and gathers the
 * problems it finds before throwing, so phrases that come back have a full set of texts for every
 * kind. The text functions rely on that and only pick a phrase and fill in its number.
 */
#include "game/menu/GoalTexts.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/DataError.h"
#include "game/menu/Language.h"
#include "game/menu/MenuData.h"

namespace game {

namespace {

constexpr std::string_view placeholder = "{v}";

// A whole value loses its fraction, so 3.0 gives "3", while 2.5 gives "2.5" for language 0 and
// "2,5" for the others.
std::string goalNumber(double v, size_t language) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    // Rule numbers come in steps of 0.5; English writes the point, the others a comma.
    std::string s = std::to_string(static_cast<long long>(std::floor(v))) + ".5";
    // The string ends in ".5", so the point is always the second character from the end.
    if (language != 0) s[s.size() - 2] = ',';
    return s;
}

bool sixTexts(const nlohmann::ordered_json& j) {
    if (!j.is_array() || j.size() != languageCount) return false;
    for (auto& s : j)
        if (!s.is_string() || s.get<std::string>().empty()) return false;
    return true;
}

}  // namespace

GoalPhrases GoalPhrases::load(const std::string& file) {
    const nlohmann::ordered_json j = readDataJson(file);
    GoalPhrases out;
    std::vector<engine::DataProblem> problems;
    if (!j.is_object() || !j.contains("tutorial") || !sixTexts(j["tutorial"]))
        problems.push_back({file, "", "tutorial", "expected six non-empty strings"});
    else
        out.tutorial = j["tutorial"].get<std::vector<std::string>>();
    // Without a usable "kinds" entry this stays null, and the loop then reports each kind by name
    // instead of failing on the lookup.
    const nlohmann::ordered_json kinds =
        j.is_object() && j.contains("kinds") ? j["kinds"] : nlohmann::ordered_json();
    for (StarKind kind : allStarKinds()) {
        const std::string name(starKindName(kind));
        if (!kinds.is_object() || !kinds.contains(name) || !sixTexts(kinds[name])) {
            problems.push_back({file, "kinds", name, "expected six non-empty strings"});
            continue;
        }
        auto texts = kinds[name].get<std::vector<std::string>>();
        // The placeholder must be there exactly when the kind has a constant, and each language is
        // tested by itself: a flips phrase lacking {v} at index 2 is reported as "flips[2]".
        const bool wantsNumber = starValue(kind) != StarValue::none;
        for (size_t l = 0; l < texts.size(); ++l)
            if ((texts[l].find(placeholder) != std::string::npos) != wantsNumber)
                problems.push_back({file, "kinds", name + "[" + std::to_string(l) + "]",
                                    wantsNumber ? "the phrase needs {v} for the rule's number"
                                                : "this kind has no number, so no {v}"});
        out.kinds[kind] = std::move(texts);
    }
    // The reverse check catches misspelt or outdated keys, which the loop over the kinds never
    // looks at.
    if (kinds.is_object())
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            if (!starKindFromName(it.key()))
                problems.push_back({file, "kinds", it.key(), "no star rule has this kind"});
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return out;
}

// The language is an index below languageCount, in the order of the file's arrays. Only the first
// {v} is replaced, and a phrase without one comes back as it is.
std::string goalText(const StarRule& rule, size_t language, const GoalPhrases& phrases) {
    std::string text = phrases.kinds.at(rule.kind).at(language);
    const size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), goalNumber(rule.value, language));
    return text;
}

// The lines keep the order of the row's slots, one for each, so an index into the result is also a
// slot index.
std::vector<std::string> goalTexts(const GoalRow& row, size_t language,
                                   const GoalPhrases& phrases) {
    std::vector<std::string> out;
    for (const StarRule& rule : row.slots) out.push_back(goalText(rule, language, phrases));
    return out;
}

}  // namespace game
